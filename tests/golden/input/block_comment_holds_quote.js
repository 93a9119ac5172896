/* say "hi */ x = "a"; y = 2;
z = 3;
