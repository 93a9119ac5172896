var s = "say \"hi\" if you can";
var t = "a\\"; return t;
