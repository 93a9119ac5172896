x = 1; // don't say "hi
y = "two"; // the end
z = 3; //
// if (this) { return }
