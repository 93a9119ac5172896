var café = "é"; if (x) return this;
变量 = 1; window.名前 = "日本"; if(变量) {}
😀function f() { return "🎉" + this; } // 😀 emoji
x = "😀😀"; /* 😀 */ var y;
éif == true; ßfor;
