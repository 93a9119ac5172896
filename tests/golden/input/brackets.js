f(a)[0]{b}; if(x > 1 && w < 2){y[z(1)]}
s = "(not) [these] {either}";
// (nor) [these]
/* (nor) {these} */ g();
