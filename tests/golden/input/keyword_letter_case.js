If (x) Return THIS;
FUNCTION f() { VAR v = True || FALSE; }
Function While Else
if (x) return this;
