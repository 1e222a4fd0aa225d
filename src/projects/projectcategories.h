#pragma once
// The six groups of project files: their project-file sections, their folders
// under the site root and their captions in the project tree, in the order in
// which the tree, removal and the remove dialog visit them.
#include "platform/sharedtypes.h"

#include <QList>
#include <QStringList>
#include <QString>

namespace qv::projects {

struct CategoryInfo
{
    FileCategory category;
    QString section;     // "Html", "Images", ...
    QString folderName;  // below the site root, with "/"; "" for the root itself
    QString caption;     // the tree node's caption
};

// Html, Images, JavaScript, StyleSheets, Cgi, Other.
const QList<CategoryInfo> &categoriesInOrder();
const CategoryInfo &categoryInfo(FileCategory category);
// The category of a section name (compared without case); nullptr for none.
const CategoryInfo *categoryOfSection(const QString &section);

} // namespace qv::projects

namespace qv::projects {

// Icon of a project entry in the tree, by its lower-cased extension: 1 HTML,
// 2 JPEG, 3 GIF, 4 other pictures, 5 script, 6 style sheet, 7 program, 8 any
// other; 0 is the category nodes' folder.
int FileImageIndex(const QString &entry);

} // namespace qv::projects
