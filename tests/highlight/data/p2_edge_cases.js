c = #FF00FF;
var s = 'open
While (x) { return "two\"quotes"; }
