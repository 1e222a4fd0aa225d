// JPEG decoding through libjpeg: good files come back whole, damaged ones as
// libjpeg's message.
#include "imagelib/jpegdecoder.h"
#include "imagelib/pictureloader.h"
#include "picturefolder.h"

#include <QFile>
#include <gtest/gtest.h>
#include <ostream>

using namespace qv::imagelib;

namespace {

// Returns an empty array when the file cannot be opened. decodeJpeg reports empty data as an
// error, as EmptyDataIsAnError checks.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One row of the colour-space table. components is handed to the fixture writer (1 for Grey, 3 for
// Rgb, 4 for AdobeCmyk), and rightmost is the colour expected in the last column.
struct ColourSpaceCase
{
    const char *name;
    int components;
    QColor rightmost;  // the fixture's last column
};

// Lets gtest print a failing case by its name instead of as raw bytes.
void PrintTo(const ColourSpaceCase &c, std::ostream *os)
{
    *os << c.name;
}

class JpegColourSpaceTest : public ::testing::TestWithParam<ColourSpaceCase>
{
};

// Samples pixel (40, 11), the last column of the middle row of a 41x23 picture. Each channel may
// differ by up to 12 to allow for JPEG loss.
TEST_P(JpegColourSpaceTest, DecodesSizeAndColours)
{
    const ColourSpaceCase &c = GetParam();
    PictureFolder folder;
    const QString path = folder.path(QStringLiteral("a.jpg"));
    ASSERT_EQ(fixture_write_jpeg_components(QFile::encodeName(path).constData(), 41, 23, c.components), 0);
    const JpegDecodeResult result = decodeJpeg(readAll(path));
    ASSERT_FALSE(result.image.isNull()) << result.error.toStdString();
    EXPECT_EQ(result.image.size(), QSize(41, 23));
    const QColor right = result.image.pixelColor(40, 11);
    EXPECT_NEAR(right.red(), c.rightmost.red(), 12);
    EXPECT_NEAR(right.green(), c.rightmost.green(), 12);
    EXPECT_NEAR(right.blue(), c.rightmost.blue(), 12);
}

// The CMYK case expects the same colour as RGB. The grey case expects white.
const ColourSpaceCase kColourSpaces[] = {
    {"Rgb", 3, QColor(255, 0, 0x80)},
    {"Grey", 1, QColor(255, 255, 255)},
    {"AdobeCmyk", 4, QColor(255, 0, 0x80)},
};

// Names each instance after its row, for example
// Table/JpegColourSpaceTest.DecodesSizeAndColours/AdobeCmyk.
INSTANTIATE_TEST_SUITE_P(Table, JpegColourSpaceTest, ::testing::ValuesIn(kColourSpaces),
                         [](const ::testing::TestParamInfo<ColourSpaceCase> &info) { return std::string(info.param.name); });

// Only the first half of a 240x160 file is decoded. The result must be a null image carrying
// libjpeg's "Premature end" message.
TEST(JpegDecoder, CutInHalfIsAnErrorNotAGreyPicture)
{
    PictureFolder folder;
    const QByteArray data = readAll(folder.jpeg(QStringLiteral("a.jpg"), 240, 160));
    const JpegDecodeResult result = decodeJpeg(data.left(data.size() / 2));
    EXPECT_TRUE(result.image.isNull());
    EXPECT_TRUE(result.error.contains(QStringLiteral("Premature end"))) << result.error.toStdString();
}

// Bytes that start like a GIF must give libjpeg's own rejection text.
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

// One file per format, including an upper-case ".JPEG" extension. Each must load and keep its
// pixel size.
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

// Only the final extension counts, in any letter case.
TEST(PictureLoader, JpegByExtensionInAnyCase)
{
    EXPECT_TRUE(isJpegFileName(QStringLiteral("/a/b.JPG")));
    EXPECT_TRUE(isJpegFileName(QStringLiteral("/a/b.jpeg")));
    EXPECT_FALSE(isJpegFileName(QStringLiteral("/a/jpg.gif")));
    EXPECT_FALSE(isJpegFileName(QStringLiteral("/a/b.jpg.bmp")));
}

} // namespace
