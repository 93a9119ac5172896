var a = 'single // not a comment';
var b = 'it says "hi" and if';
var c = 'a "lone quote'; var d = "ok";
