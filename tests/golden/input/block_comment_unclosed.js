var a = 1; /* closed */ var b = 2;
/* never closed
function f() { return "s"; }
var c = 3;
