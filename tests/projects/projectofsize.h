#pragma once
// A project file of an exact size: the file a new project starts with, then
// an [Html] section whose list of pages fills the rest, so that the bytes are
// just what a save of that project writes.
#include <QByteArray>

namespace qv::testing {

inline QByteArray projectOfSize(const QByteArray &created, qint64 size)
{
    const QByteArray head = created + "[Html]\r\nFiles=";
    const QByteArray tail = "\r\n\r\n";
    const qint64 room = size - head.size() - tail.size();
    QByteArray files;
    files.reserve(room);
    for (int i = 0; room - files.size() > 100; ++i)
        files += "pages/section-" + QByteArray::number(i / 500) + "/a-page-with-a-long-name-" + QByteArray::number(i)
                 + ".html,";
    // The last page's name takes up what is left.
    files += QByteArray(room - files.size() - 5, 'z') + ".html";
    return head + files + tail;
}

} // namespace qv::testing
