#pragma once
// The files a directory search looks at: the entries of a folder that match
// one file mask, with or without its sub-folders, in the order a person reads
// the folder (by name), each sub-folder's files right where the sub-folder
// stands among its parent's entries.
#include <QString>
#include <QStringList>

#include <functional>

namespace qv::search {

// Whether a file name matches the mask: "*.*" takes every name; any other
// mask takes the names whose extension (from the last dot of the name on,
// empty without a dot) equals the mask less its first character, letter case
// counting: "*.htm" takes "a.htm", not "b.HTM" nor "c.html"; "*" takes names
// without a dot; a list such as "*.htm;*.html" takes nothing.
bool fileMaskMatches(const QString &mask, const QString &fileName);

struct TCollectOptions
{
    QString Folder;
    QString Mask;
    bool IncludeSubfolders = false;
    // Asked between folders; true stops the walk (what was found so far is
    // kept).
    std::function<bool()> ShouldStop;
};

// Depth first, entries sorted by name (letter case apart, then exactly).
// Hidden folders (a name starting with ".") are skipped; a link to a folder
// is never followed (it is listed like a file when its name matches, and the
// search passes it over as no file), so the walk stays inside the chosen
// folder and never loops. A folder that cannot be listed is skipped. Every
// entry that is no folder (files, links, pipes) is listed when its name
// matches the mask; the search tells which of them cannot be read.
QStringList collectFiles(const TCollectOptions &options);

} // namespace qv::search
