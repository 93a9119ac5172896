var t = `line one ${this.name}
line two // not a comment ${"x"}`;
var u = `/* nor this */`; return t;
