// Damaged, empty and vanished picture files: the loaders report them, the
// dialog stays usable, and nothing crashes, exits or hangs.
#include "imagelib/frmcont.h"
#include "imagelib/imagelibstate.h"
#include "imagelib/imgexecute.h"
#include "imagelib/pictureloader.h"
#include "platform/dialogservice.h"
#include "picturefolder.h"

#include <QFile>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace qv;
using namespace qv::imagelib;

namespace {

// libjpeg's own error handler ends the process with exit(); a case that got
// there would otherwise look like a quiet, successful test run.
bool g_insideCase = false;

// This runs from atexit. If a case is running, it prints a message and calls _exit(3), so the run
// ends with a failing status. _exit skips the remaining atexit handlers and stream flushing.
void failOnExitInsideCase()
{
    if (g_insideCase) {
        std::fputs("the process exited while reading a damaged picture\n", stderr);
        _exit(3);
    }
}

// A table row: name becomes the instance's test name, and make writes the file into the given
// folder and returns its path. Rows with mustFail false may load as a partial picture.
struct BadPicture
{
    const char *name;
    std::function<QString(const PictureFolder &)> make;
    bool mustFail;  // else a partial picture is also acceptable
};

// Width and height are stored little-endian, low byte first, so 65535 becomes 0xFF 0xFF. A fixed
// nine-byte tail follows, and then nothing, so no image data comes after the header.
QByteArray gifHeaderClaiming(int width, int height)
{
    QByteArray b("GIF89a");
    b += char(width & 0xFF);
    b += char(width >> 8);
    b += char(height & 0xFF);
    b += char(height >> 8);
    b += QByteArray("\x80\x00\x00\x00\x00\x00\xFF\xFF\xFF", 9);
    return b;
}

const BadPicture kBadPictures[] = {
    {"JpegCutInHalf", [](const PictureFolder &f) { return f.cut(f.jpeg(QStringLiteral("a.jpg"), 240, 160), QStringLiteral("half.jpg"), QFileInfo(f.path(QStringLiteral("a.jpg"))).size() / 2); }, true},
    {"JpegHeaderOnly", [](const PictureFolder &f) { return f.cut(f.jpeg(QStringLiteral("a.jpg")), QStringLiteral("head.jpg"), 20); }, true},
    {"JpegLastBytesMissing", [](const PictureFolder &f) { return f.cut(f.jpeg(QStringLiteral("a.jpg"), 64, 48), QStringLiteral("short.jpeg"), -40); }, true},
    {"JpegGarbage", [](const PictureFolder &f) { return f.bytes(QStringLiteral("junk.jpg"), QByteArray(300, '\x5A')); }, true},
    {"JpegMarkerThenGarbage", [](const PictureFolder &f) { return f.bytes(QStringLiteral("soi.jpg"), QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(64, '\x01')); }, true},
    {"GifNamedJpeg", [](const PictureFolder &f) { return f.gif(QStringLiteral("gif.jpg")); }, true},
    {"ZeroByteJpeg", [](const PictureFolder &f) { return f.bytes(QStringLiteral("empty.jpg"), QByteArray()); }, true},
    {"GifCutInHalf", [](const PictureFolder &f) { return f.cut(f.gif(QStringLiteral("a.gif"), 40, 30), QStringLiteral("half.gif"), QFileInfo(f.path(QStringLiteral("a.gif"))).size() / 2); }, false},
    {"GifHeaderOnly", [](const PictureFolder &f) { return f.cut(f.gif(QStringLiteral("a.gif")), QStringLiteral("head.gif"), 10); }, true},
    {"GifHugeScreenNoImage", [](const PictureFolder &f) { return f.bytes(QStringLiteral("huge.gif"), gifHeaderClaiming(65535, 65535)); }, true},
    {"ZeroByteGif", [](const PictureFolder &f) { return f.bytes(QStringLiteral("empty.gif"), QByteArray()); }, true},
    {"BitmapCutInHeader", [](const PictureFolder &f) { return f.cut(f.bmp(QStringLiteral("a.bmp")), QStringLiteral("head.bmp"), 30); }, true},
    {"BitmapCutInPixels", [](const PictureFolder &f) { return f.cut(f.bmp(QStringLiteral("a.bmp"), 50, 40), QStringLiteral("half.bmp"), 54 + 300); }, false},
    {"BitmapGarbage", [](const PictureFolder &f) { return f.bytes(QStringLiteral("junk.bmp"), QByteArray("BM") + QByteArray(80, '\xFF')); }, true},
    {"ZeroByteBitmap", [](const PictureFolder &f) { return f.bytes(QStringLiteral("empty.bmp"), QByteArray()); }, true},
    {"IconCutInDirectory", [](const PictureFolder &f) { return f.cut(f.ico(QStringLiteral("a.ico")), QStringLiteral("head.ico"), 12); }, true},
    {"IconCutInPixels", [](const PictureFolder &f) { return f.cut(f.ico(QStringLiteral("a.ico"), 32, 32), QStringLiteral("half.ico"), 200); }, false},
    {"IconGarbage", [](const PictureFolder &f) { return f.bytes(QStringLiteral("junk.ico"), QByteArray(100, '\x07')); }, true},
    {"ZeroByteIcon", [](const PictureFolder &f) { return f.bytes(QStringLiteral("empty.ico"), QByteArray()); }, true},
    {"PipeNamedJpeg", [](const PictureFolder &f) {
         // This makes a named pipe with a JPEG name. If mkfifo fails, the lambda returns an empty
         // path, which SetUp's ASSERT rejects.
         const QString p = f.path(QStringLiteral("pipe.jpg"));
         return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0 ? p : QString();
     }, true},
    {"FileThatVanished", [](const PictureFolder &f) {
         // The picture is written and then removed, so the path names a file that no longer
         // exists.
         const QString p = f.jpeg(QStringLiteral("gone.jpg"));
         QFile::remove(p);
         return p;
     }, true},
};

class BadPictureTest : public ::testing::TestWithParam<BadPicture>
{
protected:
    // gtest calls this once per suite. The static flag keeps the exit check from being registered
    // twice in one process.
    static void SetUpTestSuite()
    {
        static bool registered = false;
        if (!registered)
            std::atexit(failOnExitInsideCase);
        registered = true;
    }
    // The good 20 x 10 picture is made before the bad one. The flag is set last, so only a
    // premature exit during the case body is caught.
    void SetUp() override
    {
        good = folder.jpeg(QStringLiteral("good.jpg"), 20, 10);
        bad = GetParam().make(folder);
        ASSERT_FALSE(bad.isEmpty());
        initModule("BadPictures", QFile::encodeName(folder.folder()).constData());
        g_insideCase = true;
    }
    void TearDown() override
    {
        g_insideCase = false;
        DialogService::endScript();
    }

    ScratchHive hive;
    PictureFolder folder;
    QString good;
    QString bad;
};

TEST_P(BadPictureTest, LoaderReportsInsteadOfFailingHard)
{
    const LoadedPicture picture = loadPicture(bad);
    if (GetParam().mustFail) {
        EXPECT_FALSE(picture.ok());
    }
    if (!picture.ok()) {
        EXPECT_TRUE(picture.error.contains(QFileInfo(bad).fileName())) << picture.error.toStdString();
    }
}

// The script holds one OK answer for a possible error box. If the form rejected the file, it must
// show exactly one error message with the dialog's caption, keep all sizes at 0, and treat OK as a
// cancel. Picking the good picture afterwards must then work normally.
TEST_P(BadPictureTest, FormReportsItAndStaysUsable)
{
    DialogService::beginScript({DialogAnswer::pressing(BtnOk)});
    TfrmCont form;
    form.selectAsUser(bad);
    const QList<DialogRecord> log = DialogService::log();
    if (form.FileName().isEmpty()) {
        ASSERT_EQ(log.size(), 1);
        EXPECT_EQ(log.at(0).kind, QStringLiteral("message"));
        EXPECT_EQ(log.at(0).icon, MsgIcon::Error);
        EXPECT_EQ(log.at(0).caption, QStringLiteral("Select Image..."));
        EXPECT_EQ(form.PixWidth(), 0);
        EXPECT_EQ(form.FileSize(), 0);
        form.pressOk();
        EXPECT_TRUE(form.Cancelled()) << "OK confirmed a picture that could not be read";
    } else {
        EXPECT_FALSE(GetParam().mustFail);
        EXPECT_GT(form.PixWidth(), 0);
    }

    form.selectAsUser(good);
    EXPECT_EQ(form.FileName(), good);
    EXPECT_EQ(form.PixWidth(), 20);
    EXPECT_EQ(form.PixHeight(), 10);
    form.pressOk();
    EXPECT_FALSE(form.Cancelled());
}

// The first call accepts the bad file and answers its error box with OK. No generic dialog error
// may appear, and a file that must fail leaves the module's file name empty. A second call with
// the good file must then fill the module state from that file.
TEST_P(BadPictureTest, LaterCallOfTheDialogStillWorks)
{
    DialogService::beginScript({DialogAnswer::accept(bad), DialogAnswer::pressing(BtnOk)});
    const bool first = executeImageDialog();
    for (const DialogRecord &r : DialogService::log())
        EXPECT_NE(r.text, QStringLiteral("Image Dialog Error!"));
    if (GetParam().mustFail) {
        EXPECT_FALSE(first);
        EXPECT_STREQ(moduleState().fileName.constData(), "");
    }

    DialogService::beginScript({DialogAnswer::accept(good)});
    EXPECT_TRUE(executeImageDialog());
    EXPECT_EQ(QString::fromUtf8(moduleState().fileName), good);
    EXPECT_EQ(moduleState().pixWidth, 20);
    EXPECT_EQ(moduleState().pixHeight, 10);
    EXPECT_EQ(moduleState().fileSize, QFileInfo(good).size());
}

// Each instance is named after its row, so a failure shows which bad file caused it.
INSTANTIATE_TEST_SUITE_P(Table, BadPictureTest, ::testing::ValuesIn(kBadPictures),
                         [](const ::testing::TestParamInfo<BadPicture> &info) { return std::string(info.param.name); });

} // namespace
