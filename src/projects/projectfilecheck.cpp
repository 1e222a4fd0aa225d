/*
 * Checks a project file's serialized bytes against the limits the reader enforces. Turns a failed
 * check into a message for the user. Also tests whether a single entry survives the file's list
 * syntax. A caller passes the ini together with the bytes it serializes to, and on a fault can
 * show writeFaultText for it.
 */
#include "projects/projectfilecheck.h"

#include "platform/inifile.h"
#include "projects/projectcategories.h"

#include <QStringList>

#include <algorithm>

namespace qv::projects {

ProjectFileFault projectFileFault(const IniFile &ini, const QByteArray &bytes)
{
    // Size is checked first, so an oversized file is rejected without scanning its sections or
    // bytes.
    if (bytes.size() > kMaxProjectFileSize)
        return ProjectFileFault::TooLarge;
    const QStringList sections = ini.sections();
    // One recognised section is enough: Project, Paths or any of the six category sections, each
    // compared without case.
    const bool projectSection = std::any_of(sections.cbegin(), sections.cend(), [](const QString &section) {
        return section.compare(QLatin1String("Project"), Qt::CaseInsensitive) == 0
               || section.compare(QLatin1String("Paths"), Qt::CaseInsensitive) == 0
               || categoryOfSection(section) != nullptr;
    });
    // A NUL byte also counts as NotAProject, which is why that fault's message speaks of a NUL
    // character.
    if (!projectSection || bytes.contains('\0'))
        return ProjectFileFault::NotAProject;
    return ProjectFileFault::None;
}

QString writeFaultText(ProjectFileFault fault, qint64 bytes)
{
    switch (fault) {
    case ProjectFileFault::None:
        return QString();
    case ProjectFileFault::TooLarge:
        // With kMaxProjectFileSize at 16*1024*1024, the text reads 16777216 bytes (16 MiB).
        return QStringLiteral("It would be %1 bytes long, more than the %2 bytes (%3 MiB) a project file may hold, "
                              "so it could not be opened again. Nothing was written; remove files the project no "
                              "longer needs to make room.")
            .arg(bytes)
            .arg(kMaxProjectFileSize)
            .arg(kMaxProjectFileSize / (1024 * 1024));
    case ProjectFileFault::NotAProject:
        return QStringLiteral("It would not read back as a project file (a value holds a NUL character), so it "
                              "could not be opened again. Nothing was written.");
    }
    return QString();
}

bool entryFitsProjectFile(QStringView entry)
{
    // Blanks at either end would be dropped on reading, so the entry would come back shorter; an
    // empty entry would vanish.
    if (entry.isEmpty() || entry.front().isSpace() || entry.back().isSpace())
        return false;
    // Commas split entries, backslashes turn into folder separators, and control characters such
    // as line breaks split lines.
    return std::none_of(entry.cbegin(), entry.cend(), [](QChar c) {
        return c == QLatin1Char(',') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control;
    });
}

} // namespace qv::projects
