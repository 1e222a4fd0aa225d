#pragma once
// What a project file must be for the program to open it, checked alike
// before it is read and before it is written, so that a project the program
// writes it can always open again.
#include <QByteArray>
#include <QString>
#include <QStringView>

namespace qv {
class IniFile;
}

namespace qv::projects {

// Anything larger is not read (it is no project file, and reading it would
// only stall), so nothing larger is written either.
inline constexpr qint64 kMaxProjectFileSize = 16 * 1024 * 1024;

enum class ProjectFileFault {
    None,
    TooLarge,    // over kMaxProjectFileSize
    NotAProject, // none of a project's sections, or a NUL byte no text file holds
};

// ini and the bytes it serializes to.
ProjectFileFault projectFileFault(const IniFile &ini, const QByteArray &bytes);

// Why a write of bytes would leave a file the program could not open again,
// in a sentence or two for the user; "" for None.
QString writeFaultText(ProjectFileFault fault, qint64 bytes);

// Whether an entry reads back as itself: the file separates entries with ","
// and lines, reads "\" as a folder separator and drops the blanks around
// each entry.
bool entryFitsProjectFile(QStringView entry);

} // namespace qv::projects
