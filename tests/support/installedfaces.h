#pragma once
// What the machine's fonts allow a test to check.
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>
#include <algorithm>

namespace qv::testing {

// Whether some installed face is of fixed pitch. The database lists generic
// names ("Monospace") as fixed-pitch families whatever face they resolve to,
// so a family counts only when the face it gives is of fixed pitch.
inline bool fixedPitchFaceInstalled()
{
    const QStringList families = QFontDatabase::families(QFontDatabase::Latin);
    return std::any_of(families.cbegin(), families.cend(), [](const QString &family) {
        return QFontDatabase::isFixedPitch(family) && QFontInfo(QFont(family)).fixedPitch();
    });
}

} // namespace qv::testing
