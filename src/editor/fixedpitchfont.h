#pragma once
// The editor's face when none was chosen, or the chosen one is not of fixed
// pitch: columns of blanks, tab stops and the pop-up list's columns line up
// only in a face whose characters are all as wide.
#include <QFont>

namespace qv {

// The system's fixed font if it really is of fixed pitch, else the first
// installed fixed-pitch family that writes Latin, else the system's fixed
// font all the same (no such family is installed).
QFont fixedPitchFont(int points);

} // namespace qv
