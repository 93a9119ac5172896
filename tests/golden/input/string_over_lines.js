var s = "first line
second line with if
third"; return s;
