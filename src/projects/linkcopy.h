#pragma once
// Copying a file onto a symbolic link: the link itself is replaced by the
// copy, and the file it points to stays as it was.
#include <QString>

namespace qv::projects {

// Where the link finally leads (every link of the chain followed), also when
// that file does not exist; the path itself when it is no link.
QString linkTarget(const QString &path);

// Replaces the link at link with a copy of source, whole or not at all.
bool replaceLinkWithCopy(const QString &source, const QString &link, QString *error = nullptr);

} // namespace qv::projects
