#include "imagelib/filetypefilters.h"

namespace qv::imagelib {

const QList<FileTypeFilter> &fileTypeFilters()
{
    static const QList<FileTypeFilter> filters{
        {QStringLiteral("All Supported Formats"),
         {QStringLiteral("*.jpeg"), QStringLiteral("*.jpg"), QStringLiteral("*.gif"), QStringLiteral("*.ico"),
          QStringLiteral("*.bmp")}},
        {QStringLiteral("JPEG Files(*.jpeg)"), {QStringLiteral("*.jpeg")}},
        {QStringLiteral("JPG Files (*.jpg)"), {QStringLiteral("*.jpg")}},
        {QStringLiteral("GIF Files (*.gif)"), {QStringLiteral("*.gif")}},
        {QStringLiteral("Icon Files (*.ico)"), {QStringLiteral("*.ico")}},
        {QStringLiteral("Bitmap Files (*.bmp)"), {QStringLiteral("*.bmp")}},
    };
    return filters;
}

} // namespace qv::imagelib
