window.document.location.href = "x";
var d = new Date(), date = Math.max(math, 1);
mydocument = documents + window2 + form.text.value;
Window.Document.Navigator;
history.back(); navigator.userAgent; string.length; String(textarea);
