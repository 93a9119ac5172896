var r = /\/\/ not a comment/g;
var q = /"/.test(s); var w = "x";
var b = /[/*]/; if (b) return;
var e = 1; /* closes */ var f = 2;
