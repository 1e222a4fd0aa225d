#include "imagelib/pictureloader.h"
#include "imagelib/jpegdecoder.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace qv::imagelib {

bool isJpegFileName(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix();
    return suffix.compare(QLatin1String("jpg"), Qt::CaseInsensitive) == 0
        || suffix.compare(QLatin1String("jpeg"), Qt::CaseInsensitive) == 0;
}

namespace {

LoadedPicture failure(const QString &path, const QString &reason)
{
    LoadedPicture result;
    result.error = QStringLiteral("Cannot read the picture \"%1\": %2.")
                       .arg(QFileInfo(path).fileName(), reason);
    return result;
}

} // namespace

LoadedPicture loadPicture(const QString &path)
{
    // Opening a pipe or a device that merely carries a picture's name would
    // block or read for ever.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return failure(path, QStringLiteral("it is not a regular file"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure(path, file.errorString());
    if (file.size() == 0)
        return failure(path, QStringLiteral("the file is empty"));

    if (isJpegFileName(path)) {
        JpegDecodeResult decoded = decodeJpeg(file.readAll());
        if (decoded.image.isNull())
            return failure(path, decoded.error);
        return LoadedPicture{decoded.image, QString()};
    }

    // The format comes from the contents, as a renamed picture still shows;
    // the extension only helps when the contents say nothing.
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    LoadedPicture result;
    result.image = reader.read();
    if (result.image.isNull())
        return failure(path, reader.errorString());
    return result;
}

} // namespace qv::imagelib
