// JPEG decoding through libjpeg: good files come back whole, damaged ones as
// libjpeg's message.
#include "imagelib/jpegdecoder.h"
#include "imagelib/pictureloader.h"
#include "picturefolder.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace qv::imagelib;

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(JpegDecoder, DecodesSizeAndColours)
{
    PictureFolder folder;
    const QByteArray data = readAll(folder.jpeg(QStringLiteral("a.jpg"), 41, 23));
    const JpegDecodeResult result = decodeJpeg(data);
    ASSERT_FALSE(result.image.isNull()) << result.error.toStdString();
    EXPECT_EQ(result.image.size(), QSize(41, 23));
    // The fixture runs from black to full red left to right, blue at half.
    const QColor right = result.image.pixelColor(40, 0);
    EXPECT_GT(right.red(), 230);
    EXPECT_NEAR(right.blue(), 0x80, 12);
}

TEST(JpegDecoder, CutInHalfIsAnErrorNotAGreyPicture)
{
    PictureFolder folder;
    const QByteArray data = readAll(folder.jpeg(QStringLiteral("a.jpg"), 240, 160));
    const JpegDecodeResult result = decodeJpeg(data.left(data.size() / 2));
    EXPECT_TRUE(result.image.isNull());
    EXPECT_TRUE(result.error.contains(QStringLiteral("Premature end"))) << result.error.toStdString();
}

TEST(JpegDecoder, NotAJpegGivesLibjpegsMessage)
{
    const JpegDecodeResult result = decodeJpeg(QByteArray("GIF89a and so on"));
    EXPECT_TRUE(result.image.isNull());
    EXPECT_TRUE(result.error.contains(QStringLiteral("Not a JPEG file"))) << result.error.toStdString();
}

TEST(JpegDecoder, EmptyDataIsAnError)
{
    EXPECT_FALSE(decodeJpeg(QByteArray()).error.isEmpty());
}

TEST(PictureLoader, ReadsEveryFormatOfTheFilters)
{
    PictureFolder folder;
    const struct
    {
        QString path;
        QSize size;
    } files[] = {
        {folder.jpeg(QStringLiteral("a.jpg"), 40, 30), {40, 30}},
        {folder.jpeg(QStringLiteral("b.JPEG"), 8, 3), {8, 3}},
        {folder.gif(QStringLiteral("c.gif"), 7, 5), {7, 5}},
        {folder.bmp(QStringLiteral("d.bmp"), 13, 9), {13, 9}},
        {folder.ico(QStringLiteral("e.ico"), 16, 16), {16, 16}},
    };
    for (const auto &file : files) {
        const LoadedPicture picture = loadPicture(file.path);
        EXPECT_TRUE(picture.ok()) << file.path.toStdString() << ": " << picture.error.toStdString();
        EXPECT_EQ(picture.image.size(), file.size) << file.path.toStdString();
    }
}

TEST(PictureLoader, JpegByExtensionInAnyCase)
{
    EXPECT_TRUE(isJpegFileName(QStringLiteral("/a/b.JPG")));
    EXPECT_TRUE(isJpegFileName(QStringLiteral("/a/b.jpeg")));
    EXPECT_FALSE(isJpegFileName(QStringLiteral("/a/jpg.gif")));
    EXPECT_FALSE(isJpegFileName(QStringLiteral("/a/b.jpg.bmp")));
}

} // namespace
