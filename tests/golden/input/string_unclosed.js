var a = "closed";
var b = "never closed; if (x) return;
var c = "closed again";
