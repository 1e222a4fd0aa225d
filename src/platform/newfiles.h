#pragma once
// The files one run of a wizard or generator puts on disk. A new file is
// created here or not at all: never through a symbolic link (also one that
// leads nowhere) and never over a file that appeared meanwhile; its bytes are
// complete before its name appears. A name that is a link is refused, also
// where the run may replace a file. rollBack removes what this run created,
// and only while each is still the file it created.
#include <QByteArray>
#include <QList>
#include <QString>

namespace qv {

// Whether anything stands at path: a file, a folder, or a link, dangling too.
bool nameTaken(const QString &path);

class NewFiles
{
public:
    // Creates path with bytes; false with error set when the name is taken or
    // the write fails.
    bool create(const QString &path, const QByteArray &bytes, QString *error);
    // Creates path, or replaces the regular file that is there (through a
    // temporary file, safefile.h). A link at path is refused.
    bool put(const QString &path, const QByteArray &bytes, QString *error);
    void rollBack();
    // The files this run created, in order.
    QStringList created() const;

private:
    struct Made
    {
        QString path;
        quint64 device;
        quint64 inode;
    };
    QList<Made> m_made;
};

} // namespace qv
