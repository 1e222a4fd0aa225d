#pragma once
// Whether a file would run as a program if handed to the desktop's opener:
// the run bit, a "#!" first line, a desktop entry or a program's extension.
#include <QString>

namespace qv::projects {

bool isRunnableFile(const QString &path);

} // namespace qv::projects
