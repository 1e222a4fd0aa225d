#pragma once
// The picture of an outside program for its command. Programs here carry no
// icon of their own: the desktop entry that starts the program names one,
// else the icon theme may hold one named after the program's file.
#include <QHash>
#include <QIcon>
#include <QString>

namespace qv {

class ProgramIcons
{
public:
    // Reads the desktop entries of the application folders
    // ($XDG_DATA_HOME/applications, then those of $XDG_DATA_DIRS) at the
    // first lookup, once.
    ProgramIcons() = default;

    // The icon for the program at path; a null icon when none is found.
    QIcon iconFor(const QString &programPath);

    // The program an Exec value starts: its first word, unquoted by the
    // desktop-entry rules (empty for an empty value).
    static QString execProgram(const QString &execValue);
    // An entry's Icon value as an icon: a file when it is an absolute path,
    // else a name of the icon theme.
    static QIcon iconOfValue(const QString &iconValue);

private:
    void scan();
    // Icon values by the canonical path and by the file name of the program
    // each entry starts; the first entry found wins.
    QHash<QString, QString> m_byPath;
    QHash<QString, QString> m_byName;
    bool m_scanned = false;
};

} // namespace qv
