#pragma once
// Folders of the user's own that no other user may enter: the check, and the
// per-user state folder, $XDG_STATE_HOME/Quorvane (default
// ~/.local/state/Quorvane), where copies of a page's old text go when they
// cannot lie beside the page.
#include <QString>

namespace qv {

// A folder (not a link to one) of this user that no one else may enter; false
// with the reason otherwise.
bool isPrivateFolder(const QString &path, QString *why);

// The state folder with a trailing "/", made (mode 0700, its missing parents
// 0700 too) when create is set and it is missing. Empty, with why set, when it
// is missing (and not to be made), cannot be made, or is not private.
QString privateStateFolder(bool create, QString *why = nullptr);

} // namespace qv
