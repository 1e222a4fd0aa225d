// Loading and saving documents: byte-identical round trips, the encoding
// question, and failed saves that lose nothing.
#include "editor/documentfile.h"
#include "editor/easyeditsource.h"
#include "platform/dialogservice.h"
#include "platform/safefile.h"
#include "platform/useraccess.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextCursor>
#include <gtest/gtest.h>

#include <cerrno>

using namespace qv;

namespace {

// An unopenable file gives a marker instead of empty bytes, so a file that is missing cannot match
// the expected empty contents of the Empty case.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // ASSERT returns from this helper only; the calling test goes on to its own checks.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Types through a QTextCursor on the source's document, not setText, so the loaded file's encoding
// and breaks stay in force and the edit sets the modified flag, which the failed-save cases expect
// to remain set.
void typeAtEnd(TEasyEditSource &src, const QString &text)
{
    QTextCursor cursor(src.document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
}

// Bytes are written to disk, loaded, saved unchanged and expected back byte for byte; encoding is
// what loading must detect.
struct RoundTrip
{
    const char *name;
    QByteArray bytes;
    TextEncoding encoding;
};

// Lets gtest print the case's name in failure messages.
void PrintTo(const RoundTrip &c, std::ostream *os) { *os << c.name; }

class ScriptedDialogs : public ::testing::Test
{
protected:
    // Between beginScript and endScript, dialogs take their answers from addAnswer and are
    // recorded in log(). Any answer must be queued before the save that asks.
    void SetUp() override { DialogService::beginScript(); }
    void TearDown() override { DialogService::endScript(); }
    // Each test gets its own temporary folder, which is removed with the fixture.
    QTemporaryDir dir;
};

} // namespace

class ByteExactRoundTrip : public ::testing::TestWithParam<RoundTrip>
{
protected:
    // This fixture brackets the round trips the same way, so an unexpected question lands in the
    // log instead of waiting for a click.
    void SetUp() override { DialogService::beginScript(); }
    void TearDown() override { DialogService::endScript(); }
};

TEST_P(ByteExactRoundTrip, OpenAndSaveUnchanged)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("page.html");
    writeAll(path, GetParam().bytes);

    TEasyEditSource src;
    ASSERT_TRUE(loadDocument(src, path));
    EXPECT_EQ(src.fileName(), path);
    EXPECT_EQ(src.encoding(), GetParam().encoding);
    // A document that was just loaded counts as unmodified.
    EXPECT_FALSE(src.modified());

    // The save goes over the same path, with nullptr as the third argument.
    ASSERT_EQ(saveDocument(src, path, nullptr), SaveOutcome::Saved);
    EXPECT_EQ(readAll(path), GetParam().bytes);
    // An empty log shows that no question was asked along the way.
    EXPECT_TRUE(DialogService::log().isEmpty());
}

// The cases cover a byte order mark, each kind of line break, mixed breaks, no break at the end,
// an empty file and a NUL. EveryHighByte holds the 128 bytes from 0x80 to 0xff, with no break.
// NulByte passes an explicit length, so the bytes after the embedded NUL are kept.
INSTANTIATE_TEST_SUITE_P(Table, ByteExactRoundTrip, ::testing::Values(
    RoundTrip{"Utf8NonAscii", QByteArray("<p>caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80</p>\n"), TextEncoding::Utf8},
    RoundTrip{"Utf8NoBreakSpace", QByteArray("a\xc2\xa0" "b\n"), TextEncoding::Utf8},
    RoundTrip{"Utf8WithBom", QByteArray("\xef\xbb\xbf<html>\n"), TextEncoding::Utf8},
    RoundTrip{"Windows1252HighBytes", QByteArray("<p>\x80\x81\x8d\x9d\xa0\xe9\xff</p>\n"), TextEncoding::Windows1252},
    RoundTrip{"EveryHighByte", [] { QByteArray b; for (int i = 0x80; i <= 0xff; ++i) b.append(char(i)); return b; }(), TextEncoding::Windows1252},
    RoundTrip{"Crlf", QByteArray("<html>\r\n<body>\r\n</body>\r\n</html>\r\n"), TextEncoding::Utf8},
    RoundTrip{"Lf", QByteArray("<html>\n<body>\n</body>\n</html>\n"), TextEncoding::Utf8},
    RoundTrip{"CrlfNoFinalBreak", QByteArray("a\r\nb"), TextEncoding::Utf8},
    RoundTrip{"LfNoFinalBreak", QByteArray("a\nb"), TextEncoding::Utf8},
    RoundTrip{"BlankLinesAtEnd", QByteArray("a\n\n\n"), TextEncoding::Utf8},
    RoundTrip{"Empty", QByteArray(), TextEncoding::Utf8},
    RoundTrip{"OnlyABreak", QByteArray("\r\n"), TextEncoding::Utf8},
    RoundTrip{"LoneCarriageReturn", QByteArray("a\rb\nc\n"), TextEncoding::Utf8},
    RoundTrip{"CarriageReturnBeforeCrlf", QByteArray("a\r\r\nb\r\n"), TextEncoding::Utf8},
    RoundTrip{"NulByte", QByteArray("a\0b\n", 5), TextEncoding::Utf8},
    RoundTrip{"MixedMostlyLf", QByteArray("a\r\nb\nc\n"), TextEncoding::Utf8},
    RoundTrip{"MixedMostlyCrlf", QByteArray("a\r\nb\nc\r\nd"), TextEncoding::Utf8},
    RoundTrip{"MixedStartingWithBareLf", QByteArray("\na\r\nb\r\n"), TextEncoding::Utf8},
    RoundTrip{"MixedWindows1252", QByteArray("\xe9\r\n\xe8\n\xe0\r\n"), TextEncoding::Windows1252},
    RoundTrip{"MixedWithLoneCr", QByteArray("a\rb\r\nc\nd\r\n"), TextEncoding::Utf8}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ScriptedDialogs, EditedCrlfDocumentKeepsCrlf)
{
    const QString path = dir.filePath("a.html");
    writeAll(path, "a\r\nb\r\n");
    TEasyEditSource src;
    ASSERT_TRUE(loadDocument(src, path));
    // The break typed here is a bare line feed.
    typeAtEnd(src, "c\n");
    ASSERT_EQ(saveDocument(src, path, nullptr), SaveOutcome::Saved);
    // The typed break is written as CRLF, like the file's own breaks, and the save clears the
    // modified flag.
    EXPECT_EQ(readAll(path), QByteArray("a\r\nb\r\nc\r\n"));
    EXPECT_FALSE(src.modified());
}

// The file has two CRLF breaks and one bare line feed.
TEST_F(ScriptedDialogs, MixedBreaksShowTheMinorityAndNewLinesTakeTheMajority)
{
    const QString path = dir.filePath("mixed.html");
    writeAll(path, "a\r\nb\nc\r\n");
    TEasyEditSource src;
    ASSERT_TRUE(loadDocument(src, path));
    // The minority break, the bare line feed, shows as a visible mark at the end of its line.
    EXPECT_EQ(src.lineText(1), QString::fromUtf8("b\u240a")) << "the bare line feed is marked";
    typeAtEnd(src, "d\n");
    ASSERT_EQ(saveDocument(src, path, nullptr), SaveOutcome::Saved);
    EXPECT_EQ(readAll(path), QByteArray("a\r\nb\nc\r\nd\r\n"));
}

TEST_F(ScriptedDialogs, NewDocumentIsUtf8WithLf)
{
    TEasyEditSource src;
    src.setFileName("Untitled");
    // This document was never loaded; its CRLF is written as a lone line feed, and the text as
    // UTF-8.
    src.setText(QString::fromUtf8("a\r\n\u00e9"));
    const QString path = dir.filePath("new.html");
    ASSERT_EQ(saveDocument(src, path, nullptr), SaveOutcome::Saved);
    EXPECT_EQ(readAll(path), QByteArray("a\n\xc3\xa9"));
    // A successful save moves the document to the new path.
    EXPECT_EQ(src.fileName(), path);
}

TEST_F(ScriptedDialogs, MissingFileIsNotLoaded)
{
    TEasyEditSource src;
    src.setText("kept");
    QString error;
    const QString path = dir.filePath("missing.html");
    // The third argument receives the message; the document's text is left as it was.
    EXPECT_FALSE(loadDocument(src, path, &error));
    EXPECT_EQ(error, "Cannot open file " + path);
    EXPECT_EQ(src.text(), "kept");
}

TEST_F(ScriptedDialogs, Windows1252DocumentAsksBeforeSavingUnmappableCharacters_Yes)
{
    const QString path = dir.filePath("old.html");
    writeAll(path, "caf\xe9\n");
    TEasyEditSource src;
    ASSERT_TRUE(loadDocument(src, path));
    ASSERT_EQ(src.encoding(), TextEncoding::Windows1252);
    // The typed character has no Windows-1252 byte, so saving has to ask.
    typeAtEnd(src, QString::fromUtf8("\u4e2d"));

    DialogService::addAnswer(DialogAnswer::pressing(BtnYes));
    ASSERT_EQ(saveDocument(src, path, nullptr), SaveOutcome::Saved);
    const auto log = DialogService::log();
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].text, "This document contains characters that Windows-1252 cannot hold. Save it as UTF-8?");
    EXPECT_EQ(log[0].caption, "Save File?");
    EXPECT_EQ(log[0].buttons, BtnYes | BtnNo);
    // After Yes the whole file is rewritten as UTF-8, the old letter included, and the document's
    // encoding switches to match.
    EXPECT_EQ(readAll(path), QByteArray("caf\xc3\xa9\n\xe4\xb8\xad"));
    EXPECT_EQ(src.encoding(), TextEncoding::Utf8);
}

TEST_F(ScriptedDialogs, Windows1252DocumentAsksBeforeSavingUnmappableCharacters_No)
{
    const QString path = dir.filePath("old.html");
    writeAll(path, "caf\xe9\n");
    TEasyEditSource src;
    ASSERT_TRUE(loadDocument(src, path));
    typeAtEnd(src, QString::fromUtf8("\u4e2d"));

    DialogService::addAnswer(DialogAnswer::pressing(BtnNo));
    // After No nothing is written: the file keeps its bytes, the document stays modified and keeps
    // Windows-1252.
    EXPECT_EQ(saveDocument(src, path, nullptr), SaveOutcome::Declined);
    EXPECT_EQ(readAll(path), QByteArray("caf\xe9\n"));
    EXPECT_TRUE(src.modified());
    EXPECT_EQ(src.encoding(), TextEncoding::Windows1252);
}

TEST_F(ScriptedDialogs, Windows1252CharactersOutsideLatin1NeedNoQuestion)
{
    const QString path = dir.filePath("old.html");
    writeAll(path, "\xe9\n");
    TEasyEditSource src;
    ASSERT_TRUE(loadDocument(src, path));
    // This character lies outside Latin-1 but still has a Windows-1252 byte, so the save writes
    // one byte and asks nothing.
    typeAtEnd(src, QString::fromUtf8("\u20ac"));
    ASSERT_EQ(saveDocument(src, path, nullptr), SaveOutcome::Saved);
    EXPECT_TRUE(DialogService::log().isEmpty());
    EXPECT_EQ(readAll(path), QByteArray("\xe9\n\x80"));
}

struct FailingTarget
{
    const char *name;
    // Called inside the test with its folder, so each case sets up its own failure after the
    // original file exists.
    QString (*target)(const QTemporaryDir &dir);
    const char *reason; // the system's reason, shown below the message
};

// Lets gtest print the case's name in failure messages.
void PrintTo(const FailingTarget &c, std::ostream *os) { *os << c.name; }

// Files "the user" may not write, as access(2) answers an ordinary user (the
// tests run as root, for whom it always says yes).
QByteArray g_notWritable;
// Installed through useraccess_seam, it refuses only the path held in g_notWritable, with EACCES,
// and grants every other path whatever the mode.
int accessAsUser(const char *path, int)
{
    if (g_notWritable == path) {
        errno = EACCES;
        return -1;
    }
    return 0;
}

// TearDown removes the access check and clears the path even when a check fails, so later tests
// see the ordinary answers.
class FailedSave : public ::testing::TestWithParam<FailingTarget>
{
protected:
    void SetUp() override { DialogService::beginScript(); }
    void TearDown() override
    {
        DialogService::endScript();
        useraccess_seam::setAccessCheck(nullptr);
        g_notWritable.clear();
    }
};

TEST_P(FailedSave, KeepsOriginalFileNameTextAndModifiedFlag)
{
    QTemporaryDir dir;
    const QString original = dir.filePath("page.html");
    writeAll(original, "original\n");
    TEasyEditSource src;
    ASSERT_TRUE(loadDocument(src, original));
    typeAtEnd(src, "typed");

    // The target is built after the load, so a read-only original was still readable when it was
    // loaded.
    const QString target = GetParam().target(dir);
    // The failure is shown in one dialog, and its OK is queued before the save.
    DialogService::addAnswer(DialogAnswer::pressing(BtnOk));
    EXPECT_EQ(saveDocument(src, target, nullptr), SaveOutcome::Failed);

    const auto log = DialogService::log();
    ASSERT_EQ(log.size(), 1);
    // The message names the target and gives the system's reason after a blank line.
    EXPECT_EQ(log[0].text, "Cannot create file " + target + "\n\n" + QString::fromUtf8(GetParam().reason));
    EXPECT_EQ(src.fileName(), original);
    EXPECT_EQ(src.text(), "original\ntyped");
    EXPECT_TRUE(src.modified());
    EXPECT_EQ(readAll(original), QByteArray("original\n"));
    // QDir::Hidden lists dot-named files too, and QDir::Files leaves out the sub.html folder, so
    // only the original may remain.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"page.html"}) << "no temporary file left";
}

INSTANTIATE_TEST_SUITE_P(Table, FailedSave, ::testing::Values(
    FailingTarget{"SaveAsUnderARegularFile", [](const QTemporaryDir &d) { return d.filePath("page.html/inner.html"); },
                  "Not a directory"},
    FailingTarget{"SaveAsIntoMissingFolder", [](const QTemporaryDir &d) { return d.filePath("nofolder/x.html"); },
                  "No such file or directory"},
    FailingTarget{"SaveAsOntoAFolder", [](const QTemporaryDir &d) { QDir(d.path()).mkdir("sub.html"); return d.filePath("sub.html"); },
                  "Is a directory"},
    // Saving a read-only page over itself: refused, never replaced by a rename.
    FailingTarget{"SaveOverAReadOnlyFile", [](const QTemporaryDir &d) {
                      // Only the read bits are left, for owner, group and others.
                      QFile::setPermissions(d.filePath("page.html"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
                      return d.filePath("page.html"); },
                  "The file is read-only"},
    FailingTarget{"SaveOverAFileTheUserMayNotWrite", [](const QTemporaryDir &d) {
                      // The path is encoded with QFile::encodeName, so it compares equal to the
                      // bytes the access check receives.
                      g_notWritable = QFile::encodeName(d.filePath("page.html"));
                      useraccess_seam::setAccessCheck(accessAsUser);
                      return d.filePath("page.html"); },
                  "Permission denied"}),
    [](const auto &info) { return std::string(info.param.name); });
