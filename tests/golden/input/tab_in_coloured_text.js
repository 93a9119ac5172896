x = "a	b"; // c	d
/* e	f */ if	(y)
