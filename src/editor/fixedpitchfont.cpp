#include "editor/fixedpitchfont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

namespace qv {

namespace {

// The generic "monospace" name can resolve to a face that is not fixed-pitch
// (fontconfig picks by its own rules when the usual face is missing), so the
// face it gives is checked and, when it fails, one is picked by hand. The
// database lists the generic names too, as fixed-pitch families: only a
// family that resolves to a fixed-pitch face counts.
QString installedFixedPitchFamily()
{
    const QStringList families = QFontDatabase::families(QFontDatabase::Latin);
    for (const QString &family : families)
        if (!QFontDatabase::isPrivateFamily(family) && QFontDatabase::isFixedPitch(family) &&
            QFontInfo(QFont(family)).fixedPitch())
            return family;
    return {};
}

} // namespace

QFont fixedPitchFont(int points)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(points);
    if (QFontInfo(font).fixedPitch())
        return font;
    // Looked up once: the installed faces do not change while the program runs.
    static const QString fallback = installedFixedPitchFamily();
    if (fallback.isEmpty())
        return font;
    QFont fixed(fallback, points);
    fixed.setStyleHint(QFont::Monospace);
    return fixed;
}

} // namespace qv
