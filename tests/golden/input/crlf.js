function f() {
  /* over
  two lines */ return "s";
}
// end
