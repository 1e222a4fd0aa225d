#pragma once
// Path and address rules of the file services: folders end with "/", project
// entries and addresses are relative to a base folder with "/" separators,
// base addresses are "file://" followed by an absolute folder. Pure functions,
// no file-system access unless said. Paths are this system's: "\" is part of
// a name; text read from a project file goes through toSlashes first.
#include <QString>

namespace qv::projects {

// "\" read from a project file is a separator too.
QString toSlashes(const QString &path);
// Cleaned absolute folder path with exactly one trailing "/".
QString folderPath(const QString &folder);
// Folder part of a file path, with its trailing "/"; "" for a bare name.
QString folderOf(const QString &filePath);
QString fileNameOf(const QString &filePath);
// Lower-cased extension with its dot (".html"); "" without one.
QString lowerExtension(const QString &fileName);

// The path relative to baseFolder: "../" for every folder of the base that the
// path does not share, then the rest of the path. Folder names compare exactly
// (this file system tells case apart). An empty base gives the path itself.
QString relativePath(const QString &baseFolder, const QString &path);

// "file://" + the absolute folder with "/" and a trailing "/": never
// "file:////". An empty folder gives "file:///".
QString fileUrlOfFolder(const QString &folder);

// Cleaned absolute path; ".." above "/" is dropped, as the system does
// ("/../usr/bin/id" is "/usr/bin/id").
QString cleanAbsolutePath(const QString &path);

// The absolute path with "..", and symbolic links of the part that exists,
// resolved: where the path really leads.
QString resolvedPath(const QString &path);

// Whether path (resolved as above) lies in folder (resolved too) or below it.
bool isInsideFolder(const QString &path, const QString &folder);

// A Windows drive path ("C:\...") names no place on this system.
bool hasDrivePrefix(const QString &path);

} // namespace qv::projects
