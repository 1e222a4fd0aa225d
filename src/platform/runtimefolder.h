#pragma once
// The user's private runtime folder, for the single-instance socket and lock
// and for the links to files whose names are not text. Never a folder that
// other users may write: $XDG_RUNTIME_DIR when it is a folder of ours that
// no one else may enter; else one of our own in the temporary folder
// ("quorvane-<uid>", made with mode 0700 and checked after making it, since
// another user may have put something there first); else none.
#include <QString>

namespace qv {

// Empty when no private folder can be had: the caller then goes without.
// why, when given, receives the reason in that case.
QString privateRuntimeFolder(QString *why = nullptr);

} // namespace qv
