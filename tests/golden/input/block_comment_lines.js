/* A header over
   several lines: function if "quote" (x) [y] {z}
*/ var x = 1; /**/ var y = 2; /*/ still inside */ var z = 3;
/***/ return x;
