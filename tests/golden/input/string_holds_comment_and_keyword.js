var url = "http://example.com/if"; // a link
var s = "return this /* not a comment */ x";
var e = "";
