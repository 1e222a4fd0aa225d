#include "imagelib/filetypefilters.h"

namespace qv::imagelib {

const QList<FileTypeFilter> &fileTypeFilters()
{
    // The dialog reads, previews and measures PNG pictures like the others,
    // so "All Supported Formats" lists them too: the web's commonest pictures
    // can be picked, not only typed.
    static const QList<FileTypeFilter> filters{
        {QStringLiteral("All Supported Formats"),
         {QStringLiteral("*.jpeg"), QStringLiteral("*.jpg"), QStringLiteral("*.gif"), QStringLiteral("*.ico"),
          QStringLiteral("*.bmp"), QStringLiteral("*.png")}},
        {QStringLiteral("JPEG Files(*.jpeg)"), {QStringLiteral("*.jpeg")}},
        {QStringLiteral("JPG Files (*.jpg)"), {QStringLiteral("*.jpg")}},
        {QStringLiteral("GIF Files (*.gif)"), {QStringLiteral("*.gif")}},
        {QStringLiteral("Icon Files (*.ico)"), {QStringLiteral("*.ico")}},
        {QStringLiteral("Bitmap Files (*.bmp)"), {QStringLiteral("*.bmp")}},
    };
    return filters;
}

} // namespace qv::imagelib
