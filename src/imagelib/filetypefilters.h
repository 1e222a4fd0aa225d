#pragma once
// The file-type filters of "Files of type:", by index.
#include <QString>
#include <QStringList>

namespace qv::imagelib {

struct FileTypeFilter
{
    QString text;       // as shown in the combo box
    QStringList masks;  // given to the file list
};

const QList<FileTypeFilter> &fileTypeFilters();

} // namespace qv::imagelib
