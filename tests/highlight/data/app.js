/* Menu helpers
 * for the sample site */
var MENU_COLOUR = "#FF00FF";
var count = 0, ratio = 1.5, big = 2e10, hex = 0xFFAA;
function openMenu(name) {
  // remember the menu
  if (name === '' || name == null) return false;
  for (var i = 0; i < 10; i++) { count += i; }
  var s = 'it\'s here', t = "say \"hi\"";
  switch (name) { case 'a': break; default: continue; }
  return true;
}
var unterminated = "runs off the line
openMenu('main');
<!-- hidden from old browsers -->
var after = 1;
