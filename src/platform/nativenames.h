#pragma once
// File names as the system gives them: bytes, which need not be valid UTF-8.
// Qt names files by text, so a file whose name is not valid UTF-8 (a Latin-1
// "caf\xe9.html") cannot be opened through it under that name. Such a file is
// reached through a symbolic link of ours in the private runtime folder, named
// like the file with its name read as Windows-1252 (as the text of such files
// is read). Opening it, saving it (the safe write follows the link and keeps
// the name's bytes) and its tab caption then work as for any other file; the
// same file gets the same link in later runs while the folder lasts.
#include <QByteArray>
#include <QString>

namespace qv {

// A path Qt can open for the file the system names by these bytes. Names
// that are valid UTF-8, and names of no existing file, come back as text.
QString pathFromNativeName(const QByteArray &name);

} // namespace qv
