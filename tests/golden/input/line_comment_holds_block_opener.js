a = 1; // old code was: /* start
b = 2;
c = 3; // */ end
d = 4;
