var a = 1;
// last line has no break