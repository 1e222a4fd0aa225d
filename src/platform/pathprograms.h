#pragma once
// Outside programs found the way a desktop finds them, but only in absolute
// folders of PATH: relative entries (and empty ones, which stand for the
// current folder) would run whatever lies where the program happens to be.
#include <QString>

namespace qv {

// The absolute path of the program, or empty when no absolute folder of PATH
// has it.
QString findProgramOnPath(const QString &name);

} // namespace qv
