#pragma once
// "Edit With <title>" on this platform: freedesktop desktop entries in
// $XDG_DATA_HOME/applications (default ~/.local/share/applications).
//
// Each group of file classes has one entry, "<title>-edit-<group>.desktop"
// (lower-case title), named "Edit With <title>", listing the group's MIME
// types and starting the program on one file: Exec is the program path,
// quoted by the desktop-entry rules, followed by " %f". The program's own
// application entry carries its name, icon, every MIME type and the same
// command with %F; it has the installed launcher's name, so it takes that
// launcher's place for this user instead of adding a second one. It is
// written only for a program that has no installed launcher the desktop
// reads (one run from its build tree, or installed where the desktop does not
// look): an installed one is never written over.
#include <QString>
#include <QStringList>

namespace qv::desktop {

enum class FileGroup { Html, Css, Js };

// The group's file extensions (without dot) and MIME types.
QStringList groupExtensions(FileGroup group);
QStringList groupMimeTypes(FileGroup group);

// $XDG_DATA_HOME/applications/
QString applicationsDir();

// One argument of an Exec line: always enclosed in double quotes, with '"',
// '`', '$' and '\' escaped by a backslash, then the value written as a
// desktop-entry string (each '\' doubled) and '%' doubled.
QString quoteExecArgument(const QString &argument);
// The Exec value that starts program with the given field code ("%f", "%F"):
// the quoted program, behind "/usr/bin/env " when its path holds '%' (and no
// '='), so that every desktop finds the program it starts.
QString execLine(const QString &program, const QString &fieldCode = QStringLiteral("%f"));

QString verbEntryPath(const QString &title, FileGroup group);
// The name the desktop knows the program by ("org.quorvane.Quorvane"): its
// launcher's file name without ".desktop", its icon's theme name, and the
// application id of its windows.
QString applicationId();
QString applicationEntryPath();

// Writes or removes the group's verb entry; false when the file system refuses.
bool writeVerbEntry(const QString &title, FileGroup group, const QString &program, const QString &icon,
                    QString *error = nullptr);
bool removeVerbEntry(const QString &title, FileGroup group, QString *error = nullptr);
// Whether the group's entry is there and its Exec is exactly this program's.
bool hasVerbEntry(const QString &title, FileGroup group, const QString &program);
// The launcher an install laid beside the program (<prefix>/share/
// applications/<id>.desktop for <prefix>/bin/<program>), when it is there and
// the desktop reads that folder ($XDG_DATA_HOME or $XDG_DATA_DIRS); empty
// otherwise. Where there is one, it is the program's application entry, and
// the program writes none of its own: installed to ~/.local, its own would be
// that very file.
QString installedLauncher(const QString &program);
// The program's application entry.
bool writeApplicationEntry(const QString &title, const QString &program, const QString &icon,
                           QString *error = nullptr);

// Rebuilds the MIME index (mimeinfo.cache) of applicationsDir() with the
// desktop's update-desktop-database, where it is installed: file managers
// that read only the index would otherwise not offer "Edit With" until
// something else rebuilt it. False when the program is missing or fails.
bool refreshMimeIndex();

// The value of key in the [Desktop Entry] group of a desktop file, as written
// (no unescaping); empty when missing.
QString readEntryValue(const QString &path, const QString &key);

} // namespace qv::desktop
