/*
 * The decoded name comes back unless it is not valid UTF-8 and names an existing regular file. For
 * such a file, a subfolder of the runtime folder's "names" folder is named from the first 16 hex
 * digits of the SHA-1 of the absolute byte path. A symbolic link there, named by the base name
 * read as text, points at those bytes. Every failing step falls back to the decoded name.
 */
#include "platform/nativenames.h"

#include "platform/runtimefolder.h"
#include "platform/textcodec.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {

namespace {

bool isUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    return !decoder.hasError();
}

QByteArray absolute(const QByteArray &path)
{
    if (path.startsWith('/'))
        return path;
    char cwd[PATH_MAX];
    // A relative name is made absolute against the current folder, so the link target holds
    // wherever it is resolved later; if getcwd fails, the name stays relative.
    return ::getcwd(cwd, sizeof cwd) ? QByteArray(cwd) + '/' + path : path;
}

} // namespace

QString pathFromNativeName(const QByteArray &name)
{
    const QString asText = QFile::decodeName(name);
    if (name.isEmpty() || isUtf8(name))
        return asText;
    const QByteArray target = absolute(name);
    struct stat st {};
    if (::stat(target.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return asText;
    const QString runtime = privateRuntimeFolder();
    if (runtime.isEmpty())
        return asText;

    const QByteArray base = target.mid(target.lastIndexOf('/') + 1);
    const QString shown = isUtf8(base) ? QString::fromUtf8(base) : decodeWindows1252(base);
    const QString folder = runtime + QStringLiteral("/names/")
                           + QString::fromLatin1(QCryptographicHash::hash(target, QCryptographicHash::Sha1).toHex().left(16));
    if (!QDir().mkpath(folder))
        return asText;
    const QString link = folder + QLatin1Char('/') + shown;
    const QByteArray linkName = QFile::encodeName(link);
    char buf[PATH_MAX];
    const ssize_t n = ::readlink(linkName.constData(), buf, sizeof buf);
    // A link already there that points at this very target is reused, so later runs give the same
    // path.
    if (n >= 0 && QByteArray(buf, n) == target)
        return link;
    // A link there that points elsewhere is removed and made again; anything else at that name
    // makes symlink fail, and the decoded name is returned.
    if (n >= 0)
        ::unlink(linkName.constData());
    if (::symlink(target.constData(), linkName.constData()) != 0)
        return asText;
    return link;
}

} // namespace qv
