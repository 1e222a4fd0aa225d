// Loading and saving documents: byte-identical round trips, the encoding
// question, and failed saves that lose nothing.
#include "text/documentfile.h"
#include "text/easyeditsource.h"
#include "platform/dialogservice.h"
#include "platform/filestamp.h"
#include "platform/safefile.h"
#include "platform/useraccess.h"
#include "outsidewrites.h"
#include "writeseams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <thread>
#include <utility>

using namespace qv;

namespace {

// Gives "<unreadable>" for a file that cannot be opened, so a missing file never equals expected
// bytes, even empty ones.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    // WriteOnly on a QFile truncates, so afterwards the file holds exactly these bytes.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file is decoded a slice at a time: text whose last bytes before a
// slice's end are head, and whose next bytes are tail.
QByteArray acrossASlice(const QByteArray &head, const QByteArray &tail)
{
    // Pads with 'a' so head ends exactly where the first slice ends. With head "\r" that is
    // DecodeSliceBytes - 1 letters, the CR as the slice's last byte, and tail opening the next
    // slice. Head must be shorter than DecodeSliceBytes.
    return QByteArray(DecodeSliceBytes - head.size(), 'a') + head + tail;
}

// The questions as the program puts them, through the (scripted) dialogs.
DialogQuestions &scriptedQuestions()
{
    // Made once with a null parent and shared by every test; its answers come from whatever
    // DialogService has scripted at the time.
    static DialogQuestions questions(nullptr);
    return questions;
}

SaveOutcome saveWithDialogs(TEasyEditSource &src, const QString &path)
{
    return saveDocument(src, path, scriptedQuestions());
}

void typeAtEnd(TEasyEditSource &src, const QString &text)
{
    // A zero-length replacement at textLength() inserts without removing anything, as typing at
    // the end would.
    src.replaceRange(src.textLength(), 0, text);
}

// One file for a round trip: its bytes, and the encoding that loading must detect for them.
struct RoundTrip
{
    const char *name;
    QByteArray bytes;
    TextEncoding encoding;
};

void PrintTo(const RoundTrip &c, std::ostream *os) { *os << c.name; }

// Scripts the dialogs for each test and ends the script after it; dir is a fresh temporary folder
// per test, removed with the fixture.
class ScriptedDialogs : public ::testing::Test
{
protected:
    void SetUp() override { DialogService::beginScript(); }
    void TearDown() override { DialogService::endScript(); }
    QTemporaryDir dir;
};

} // namespace

class ByteExactRoundTrip : public ::testing::TestWithParam<RoundTrip>
{
protected:
    void SetUp() override { DialogService::beginScript(); }
    void TearDown() override { DialogService::endScript(); }
};

TEST_P(ByteExactRoundTrip, OpenAndSaveUnchanged)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("page.html");
    writeAll(path, GetParam().bytes);

    TEasyEditSource src;
    // The bytes are loaded, then checked for the file name, the detected encoding, an unmodified
    // state, and a size equal to the file's byte count.
    ASSERT_TRUE(loadDocument(src, path));
    EXPECT_EQ(src.fileName(), path);
    EXPECT_EQ(src.encoding(), GetParam().encoding);
    EXPECT_FALSE(src.modified());
    EXPECT_EQ(src.fileSize(), GetParam().bytes.size());

    // Saving untouched text must give back the file byte for byte and ask nothing, as the empty
    // dialog log shows.
    ASSERT_EQ(saveWithDialogs(src, path), SaveOutcome::Saved);
    EXPECT_EQ(readAll(path), GetParam().bytes);
    EXPECT_TRUE(DialogService::log().isEmpty());
}

// The AcrossASlice rows make a CR LF pair, a multi-byte UTF-8 sequence or a surrogate pair's four
// bytes straddle the end of the first slice. EveryHighByte holds 0x80 to 0xFF in one file.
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
    RoundTrip{"CrlfAcrossASlice", acrossASlice("\r", "\nb\r\nc\r\n"), TextEncoding::Utf8},
    RoundTrip{"LoneCrAtASliceEnd", acrossASlice("\r", "b\rc\r"), TextEncoding::Utf8},
    RoundTrip{"Utf8AcrossASlice", acrossASlice("\xc3", "\xa9\xe2\x82\xac\n"), TextEncoding::Utf8},
    RoundTrip{"SurrogatePairAcrossASlice", acrossASlice("\xf0\x9f", "\x98\x80\r\n"), TextEncoding::Utf8},
    RoundTrip{"Windows1252AcrossASlice", acrossASlice("\xe9\r", "\n\x80\r\n"), TextEncoding::Windows1252},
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

// A page read on a thread of its own and then given to the source is the
// page loadDocument gives: the same encoding, size and bytes on saving.
TEST_P(ByteExactRoundTrip, ReadOnAnotherThreadThenAdoptedSavesUnchanged)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("page.html");
    writeAll(path, GetParam().bytes);

    std::unique_ptr<DecodedDocument> decoded;
    QString error;
    FileStamp stamp;
    // The stamp of the file as read is filled on the reading thread, and the empty last argument
    // gives no progress callback. join() comes before any use of decoded or error.
    std::thread reader([&] { decoded = readDocument(path, &error, MaxDocumentBytes, &stamp, {}); });
    reader.join();
    ASSERT_TRUE(decoded) << qPrintable(error);
    EXPECT_EQ(stamp, FileStamp::of(path));

    TEasyEditSource src;
    src.setText("what the source held before");
    // Adopting replaces the text the source held before and leaves it unmodified with no undo
    // step. It also takes the text out of decoded, which is why that text's length is 0
    // afterwards.
    adoptDocument(src, path, *decoded);
    EXPECT_EQ(src.fileName(), path);
    EXPECT_EQ(src.encoding(), GetParam().encoding);
    EXPECT_FALSE(src.modified());
    EXPECT_FALSE(src.canUndo());
    EXPECT_EQ(src.fileSize(), GetParam().bytes.size());
    EXPECT_EQ(decoded->text.length(), 0);

    ASSERT_EQ(saveWithDialogs(src, path), SaveOutcome::Saved);
    EXPECT_EQ(readAll(path), GetParam().bytes);
}

// A read that is told to stop hands over nothing and names no error.
TEST(ReadDocument, StoppedBetweenSlicesGivesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("page.html");
    // Each line is 12 bytes, so the file runs to about three slices and cannot be read in one.
    writeAll(path, QByteArray("<p>line</p>\n").repeated(3 * DecodeSliceBytes / 12));
    QString error;
    std::vector<qsizetype> asked;
    const std::unique_ptr<DecodedDocument> decoded =
        readDocument(path, &error, MaxDocumentBytes, nullptr, [&](qsizetype done, qsizetype total) {
            asked.push_back(done);
            EXPECT_EQ(total, QFileInfo(path).size());
            return done == 0;
        });
    EXPECT_FALSE(decoded);
    // A stopped read gives a null result and leaves error empty, so stopping is not reported as a
    // failure.
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(asked, (std::vector<qsizetype>{0, DecodeSliceBytes}));
}

TEST_F(ScriptedDialogs, EditedCrlfDocumentKeepsCrlf)
{
    const QString path = dir.filePath("a.html");
    writeAll(path, "a\r\nb\r\n");
    TEasyEditSource src;
    ASSERT_TRUE(loadDocument(src, path));
    // The typed line end is LF, but the saved file ends that line with CRLF like the rest.
    typeAtEnd(src, "c\n");
    ASSERT_EQ(saveWithDialogs(src, path), SaveOutcome::Saved);
    EXPECT_EQ(readAll(path), QByteArray("a\r\nb\r\nc\r\n"));
    EXPECT_FALSE(src.modified());
}

// Every line end shows as a line break, the minority ones too; the text holds
// no stand-in symbols; the bytes come back as they were.
struct LineEndCase
{
    // A file's bytes, the lines that loading must show (a final break leaves an empty last line),
    // and the style it must pick. The rows expect the most frequent end; CrBeforeCrlf, with one CR
    // and one CRLF, expects CR.
    const char *name;
    QByteArray bytes;
    QStringList lines;
    LineBreak style;
};

void PrintTo(const LineEndCase &c, std::ostream *os) { *os << c.name; }

class LineEnds : public ::testing::TestWithParam<LineEndCase>
{
protected:
    void SetUp() override { DialogService::beginScript(); }
    void TearDown() override { DialogService::endScript(); }
};

TEST_P(LineEnds, ShowOneLineEachAndRoundTrip)
{
    const LineEndCase &c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath("page.html");
    writeAll(path, c.bytes);
    TEasyEditSource src;
    ASSERT_TRUE(loadDocument(src, path));
    QStringList lines;
    // Lines are read one by one through lineText, so every end, minority ones included, must split
    // a line.
    for (int i = 0; i < src.lineCount(); ++i)
        lines << src.lineText(i);
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(src.lineBreak(), c.style);
    // U+240D and U+240A are the Unicode pictures for CR and LF; neither may appear in the loaded
    // text.
    EXPECT_FALSE(src.text().contains(QChar(0x240D)) || src.text().contains(QChar(0x240A)));
    // The size is the file's byte count, not the length of the text.
    EXPECT_EQ(src.fileSize(), c.bytes.size());
    ASSERT_EQ(saveWithDialogs(src, path), SaveOutcome::Saved);
    EXPECT_EQ(readAll(path), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(Table, LineEnds, ::testing::Values(
    LineEndCase{"OldMacLoneCr", "a\rb\rc\r", {"a", "b", "c", ""}, LineBreak::CR},
    LineEndCase{"MostlyLfWithCrlf", "a\r\nb\nc\n", {"a", "b", "c", ""}, LineBreak::LF},
    LineEndCase{"MostlyCrlfWithLf", "a\r\nb\nc\r\nd", {"a", "b", "c", "d"}, LineBreak::CRLF},
    LineEndCase{"LoneCrInCrlfFile", "a\rb\r\nc\r\n", {"a", "b", "c", ""}, LineBreak::CRLF},
    LineEndCase{"CrBeforeCrlf", "a\r\r\nb", {"a", "", "b"}, LineBreak::CR},
    LineEndCase{"AllThreeKinds", "a\rb\nc\r\nd\re", {"a", "b", "c", "d", "e"}, LineBreak::CR},
    LineEndCase{"ParagraphSeparator", "a\xe2\x80\xa9" "b\n", {"a", "b", ""}, LineBreak::LF},
    LineEndCase{"Windows1252LoneCr", "\xe9\r\xe8\r\n", {QString::fromUtf8("\xc3\xa9"), QString::fromUtf8("\xc3\xa8"), ""},
                LineBreak::CR}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ScriptedDialogs, EditsKeepTheEndsOfUntouchedLinesAndNewLinesTakeTheStyle)
{
    const QString path = dir.filePath("mixed.html");
    writeAll(path, "a\rb\nc\rd");
    TEasyEditSource src;
    ASSERT_TRUE(loadDocument(src, path));
    ASSERT_EQ(src.lineBreak(), LineBreak::CR);
    // The loaded text is "a\nb\nc\nd", so position 5 is just after "c"; the insert makes the lines
    // "cX" and "Y".
    src.replaceRange(5, 0, "X\nY"); // after "c"
    // As the expected bytes show, "b" keeps its own LF and "cX" keeps the CR it had. The new line
    // "Y" and the break before "new" both take the CR style.
    typeAtEnd(src, "\nnew");
    // fileSize follows the edits and matches the length of the encoded text.
    EXPECT_EQ(src.fileSize(), src.encodedText().size());
    ASSERT_EQ(saveWithDialogs(src, path), SaveOutcome::Saved);
    EXPECT_EQ(readAll(path), QByteArray("a\rb\ncX\rY\rd\rnew"));
}

// A binary file (a compiled program, say) is read as Windows-1252 and comes
// back byte for byte.
TEST_F(ScriptedDialogs, EveryByteValueRoundTrips)
{
    QByteArray bytes;
    // Three rounds of all 256 byte values, then CRs, LFs and a NUL in 7 bytes. Loading must pick
    // Windows-1252 for it, and every kind of line end appears.
    for (int round = 0; round < 3; ++round)
        for (int b = 0; b < 256; ++b)
            bytes.append(char(b));
    bytes += QByteArray("\r\n\n\r\r\0\r", 7);
    const QString path = dir.filePath("program");
    writeAll(path, bytes);
    TEasyEditSource src;
    ASSERT_TRUE(loadDocument(src, path));
    EXPECT_EQ(src.encoding(), TextEncoding::Windows1252);
    EXPECT_EQ(src.fileSize(), bytes.size());
    typeAtEnd(src, "x");
    ASSERT_EQ(saveWithDialogs(src, path), SaveOutcome::Saved);
    // Only the typed "x" may change the file; every earlier byte, NUL and CR included, comes back
    // as read.
    EXPECT_EQ(readAll(path), bytes + "x");
}

TEST_F(ScriptedDialogs, NewDocumentIsUtf8WithLf)
{
    TEasyEditSource src;
    // The source was never loaded from a file. As the expected bytes show, the save writes UTF-8
    // and turns the CR LF in its text into LF.
    src.setFileName("Untitled");
    src.setText(QString::fromUtf8("a\r\n\u00e9"));
    const QString path = dir.filePath("new.html");
    ASSERT_EQ(saveWithDialogs(src, path), SaveOutcome::Saved);
    EXPECT_EQ(readAll(path), QByteArray("a\n\xc3\xa9"));
    // After saving, the source takes as its name the path it was saved to.
    EXPECT_EQ(src.fileName(), path);
}

// Nothing past the limit is read: a file that says it is larger is refused
// before reading, one that says nothing (files under /proc) when the read
// passes the limit.
struct OversizeCase
{
    const char *name;
    // Makes or names the file to open, inside the case's temporary folder.
    QString (*path)(const QTemporaryDir &dir);
    // The byte limit given to the load. The error names it in MB, as the limit divided by 1024 *
    // 1024, so 1 << 20 shows as 1.
    qint64 limit;
};

void PrintTo(const OversizeCase &c, std::ostream *os) { *os << c.name; }

class Oversize : public ::testing::TestWithParam<OversizeCase>
{
};

TEST_P(Oversize, IsRefusedAndLeavesTheSourceAlone)
{
    QTemporaryDir dir;
    const QString path = GetParam().path(dir);
    TEasyEditSource src;
    src.setText("kept");
    QString error;
    // The load must fail with the size message and leave the source's earlier text in place.
    EXPECT_FALSE(loadDocument(src, path, &error, GetParam().limit));
    EXPECT_EQ(error, QStringLiteral("The file %1 is larger than %2 MB and cannot be opened.")
                         .arg(path)
                         .arg(GetParam().limit / (1024 * 1024)));
    EXPECT_EQ(src.text(), "kept");
}

TEST_P(Oversize, IsRefusedAlikeWhenReadOnAnotherThread)
{
    QTemporaryDir dir;
    const QString path = GetParam().path(dir);
    QString error;
    // A null stamp and no progress callback: only the size check is under test, and it must give
    // the same message as loadDocument.
    EXPECT_FALSE(readDocument(path, &error, GetParam().limit, nullptr, {}));
    EXPECT_EQ(error, QStringLiteral("The file %1 is larger than %2 MB and cannot be opened.")
                         .arg(path)
                         .arg(GetParam().limit / (1024 * 1024)));
}

INSTANTIATE_TEST_SUITE_P(Table, Oversize, ::testing::Values(
    // A sparse file: its size costs no disk and no read.
    OversizeCase{"SaysItIsOverTheDefaultLimit", [](const QTemporaryDir &d) {
        QFile f(d.filePath("huge.html"));
        f.open(QIODevice::WriteOnly);
        // Resizing an empty file to one byte over the default limit gives it that size without
        // writing the bytes.
        f.resize(MaxDocumentBytes + 1);
        return f.fileName();
    }, MaxDocumentBytes},
    OversizeCase{"ReportsNoSize", [](const QTemporaryDir &) { return QStringLiteral("/proc/self/pagemap"); }, 1 << 20},
    OversizeCase{"OneByteOver", [](const QTemporaryDir &d) {
        const QString path = d.filePath("over.html");
        // 1 MiB plus one byte of real content, against a limit of 1 << 20.
        writeAll(path, QByteArray((1 << 20) + 1, 'x'));
        return path;
    }, 1 << 20}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DocumentLimit, AFileOfExactlyTheLimitLoads)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("full.html");
    // 131072 lines of 8 bytes make 1048576 bytes, exactly 1 << 20. A file at the limit loads, and
    // a null error pointer is allowed.
    writeAll(path, QByteArray("1234567\n").repeated(1 << 17));
    TEasyEditSource src;
    EXPECT_TRUE(loadDocument(src, path, nullptr, 1 << 20));
    EXPECT_EQ(src.fileSize(), 1 << 20);
}

TEST_F(ScriptedDialogs, MissingFileIsNotLoaded)
{
    TEasyEditSource src;
    src.setText("kept");
    QString error;
    const QString path = dir.filePath("missing.html");
    // A file that does not exist gives "Cannot open file" with its path and leaves the source as
    // it was.
    EXPECT_FALSE(loadDocument(src, path, &error));
    EXPECT_EQ(error, "Cannot open file " + path);
    EXPECT_EQ(src.text(), "kept");
}

// rm page.html; mkfifo page.html: opening or reloading it refuses at once and
// says why, where it used to wait for a writer for good.
TEST_F(ScriptedDialogs, PipeInThePagesPlaceIsRefusedWithoutWaiting)
{
    const QString path = dir.filePath("page.html");
    // PipeInPlace makes a named pipe at path; made() reports whether that worked.
    qv::testing::PipeInPlace pipe(path);
    ASSERT_TRUE(pipe.made());
    TEasyEditSource src;
    src.setText("kept");
    QString error;
    EXPECT_FALSE(loadDocument(src, path, &error));
    // release() coming back false is what shows the load never sat waiting on the pipe.
    EXPECT_FALSE(pipe.release()) << "the load waited on the pipe";
    // The reason follows the opening line after a blank line.
    EXPECT_EQ(error, "Cannot open file " + path + "\n\nIt is not a regular file (a folder, a pipe or a device).");
    EXPECT_EQ(src.text(), "kept");
}

// Another program writes while the save runs, after the save's first look: the
// look at the last moment finds it, and the answer decides.
QByteArray g_outsidePage;
// Runs before the save commits. std::exchange empties g_outsidePage, so only the first call writes
// "outside\n"; later calls do nothing until a test sets the path again.
void writeFromOutside(const QByteArray &)
{
    if (!g_outsidePage.isEmpty())
        writeAll(QFile::decodeName(std::exchange(g_outsidePage, QByteArray())), "outside\n");
}

TEST_F(ScriptedDialogs, AChangeDuringTheSaveIsAskedAboutBeforeItIsLost)
{
    const QString path = dir.filePath("page.html");
    writeAll(path, "original\n");
    TEasyEditSource src;
    FileStamp read;
    // read is the stamp of the file as loaded, and the check compares what it finds at the last
    // moment against it.
    ASSERT_TRUE(loadDocument(src, path, nullptr, MaxDocumentBytes, &read));
    typeAtEnd(src, "typed");

    QList<FileStamp> asked;
    bool answer = false;
    // Records each stamp it is shown and returns answer: false declines the save, true goes ahead
    // over the outside change.
    const SaveCheck check{read, [&](const FileStamp &found) {
                              asked << found;
                              return answer;
                          }};
    g_outsidePage = QFile::encodeName(path);
    // The hook lets the outside write land after the save's first look and before it commits.
    safefile_seams::setBeforeCommit(writeFromOutside);
    // Declined: the outside text stays on disk and the source keeps its unsaved edits.
    EXPECT_EQ(saveDocument(src, path, scriptedQuestions(), nullptr, &check), SaveOutcome::Declined);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first(), FileStamp::of(path));
    EXPECT_EQ(readAll(path), QByteArray("outside\n"));
    EXPECT_TRUE(src.modified());

    answer = true;
    FileStamp written;
    // The outside change is already on disk when this second save starts, so the check asks again.
    // The hook now writes nothing, and answering true writes the source over the change.
    EXPECT_EQ(saveDocument(src, path, scriptedQuestions(), &written, &check), SaveOutcome::Saved);
    // Cleared so the hook runs in no later save.
    safefile_seams::setBeforeCommit(nullptr);
    EXPECT_EQ(asked.size(), 2) << "the change is still there at the start";
    EXPECT_EQ(readAll(path), QByteArray("original\ntyped"));
    // written gets the stamp of the file as this save left it.
    EXPECT_EQ(written, FileStamp::of(path));
    EXPECT_FALSE(src.modified());
}

TEST_F(ScriptedDialogs, Windows1252DocumentAsksBeforeSavingUnmappableCharacters_Yes)
{
    const QString path = dir.filePath("old.html");
    writeAll(path, "caf\xe9\n");
    TEasyEditSource src;
    ASSERT_TRUE(loadDocument(src, path));
    ASSERT_EQ(src.encoding(), TextEncoding::Windows1252);
    // U+4E2D has no Windows-1252 byte, so saving needs the user's word.
    typeAtEnd(src, QString::fromUtf8("\u4e2d"));

    // The scripted dialog presses Yes when asked.
    DialogService::addAnswer(DialogAnswer::pressing(BtnYes));
    ASSERT_EQ(saveWithDialogs(src, path), SaveOutcome::Saved);
    const auto log = DialogService::log();
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].text, "This document contains characters that Windows-1252 cannot hold. Save it as UTF-8?");
    EXPECT_EQ(log[0].caption, "Save File?");
    EXPECT_EQ(log[0].buttons, BtnYes | BtnNo);
    // Yes turns the whole file into UTF-8: é, once the single byte e9, becomes c3 a9, and U+4E2D
    // becomes e4 b8 ad. The source's encoding follows.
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
    // No declines the save: the file keeps its old bytes, and the source stays modified and in
    // Windows-1252.
    EXPECT_EQ(saveWithDialogs(src, path), SaveOutcome::Declined);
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
    // The euro sign is outside Latin-1, but Windows-1252 holds it as byte 0x80, so no question is
    // asked.
    typeAtEnd(src, QString::fromUtf8("\u20ac"));
    ASSERT_EQ(saveWithDialogs(src, path), SaveOutcome::Saved);
    EXPECT_TRUE(DialogService::log().isEmpty());
    EXPECT_EQ(readAll(path), QByteArray("\xe9\n\x80"));
}

// A page whose characters all fit its encoding is saved without a word, as
// the user left it.
struct QuietSave
{
    const char *name;
    QByteArray file;
    // The edit made after loading and before the save.
    std::function<void(TEasyEditSource &)> edit;
    QByteArray saved;
};

void PrintTo(const QuietSave &c, std::ostream *os) { *os << c.name; }

class SavesWithoutAQuestion : public ::testing::TestWithParam<QuietSave>
{
protected:
    void SetUp() override { DialogService::beginScript(); }
    void TearDown() override { DialogService::endScript(); }
};

TEST_P(SavesWithoutAQuestion, AndWritesTheText)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("page.html");
    writeAll(path, GetParam().file);
    TEasyEditSource src;
    ASSERT_TRUE(loadDocument(src, path));
    GetParam().edit(src);
    ASSERT_EQ(saveWithDialogs(src, path), SaveOutcome::Saved);
    EXPECT_TRUE(DialogService::log().isEmpty());
    EXPECT_EQ(readAll(path), GetParam().saved);
    EXPECT_FALSE(src.modified());
}

// Positions count UTF-16 units: in "a😀b" the emoji takes 1 and 2, so 3 is just after it. A page
// with a byte order mark keeps the mark in front of text typed at position 0.
INSTANTIATE_TEST_SUITE_P(Table, SavesWithoutAQuestion, ::testing::Values(
    // "a😀b": X typed after the emoji.
    QuietSave{"AstralCharacterInAUtf8Page", "a\xF0\x9F\x98\x80" "b",
              [](TEasyEditSource &s) { s.replaceRange(3, 0, "X"); }, "a\xF0\x9F\x98\x80Xb"},
    QuietSave{"AstralCharacterTypedIntoAUtf8Page", "ab",
              [](TEasyEditSource &s) { s.replaceRange(1, 0, QString::fromUtf16(u"\U0001F600")); },
              "a\xF0\x9F\x98\x80" "b"},
    // Half a pair is no character in any encoding: written '?', never a
    // question about Windows-1252 in a UTF-8 page.
    QuietSave{"HalfAPairInAUtf8Page", "ab", [](TEasyEditSource &s) { s.replaceRange(1, 0, QString(QChar(0xD83D))); },
              "a?b"},
    QuietSave{"EuroSignInAWindows1252Page", "caf\xE9",
              [](TEasyEditSource &s) { s.replaceRange(4, 0, QString::fromUtf8("\u20ac")); }, "caf\xE9\x80"},
    QuietSave{"TextTypedAtTheStartOfAPageWithAByteOrderMark", "\xEF\xBB\xBF<p>\r\n",
              [](TEasyEditSource &s) { s.replaceRange(0, 0, "X"); }, "\xEF\xBB\xBFX<p>\r\n"}),
    [](const auto &info) { return std::string(info.param.name); });

struct FailingTarget
{
    const char *name;
    // Makes the path to save to inside the case's folder, and sets up whatever makes that save
    // fail.
    QString (*target)(const QTemporaryDir &dir);
    const char *reason; // the system's reason, shown below the message
};

void PrintTo(const FailingTarget &c, std::ostream *os) { *os << c.name; }

// Files "the user" may not write, as access(2) answers an ordinary user (the
// tests run as root, for whom it always says yes).
QByteArray g_notWritable;
// Denies only the one path in g_notWritable, setting errno to EACCES as access(2) would; every
// other path is allowed.
int accessAsUser(const char *path, int)
{
    if (g_notWritable == path) {
        errno = EACCES;
        return -1;
    }
    return 0;
}

class FailedSave : public ::testing::TestWithParam<FailingTarget>
{
protected:
    void SetUp() override { DialogService::beginScript(); }
    // Clears both seams and the denied path that a case's target may have set, so the next case
    // starts without them.
    void TearDown() override
    {
        DialogService::endScript();
        useraccess_seam::setAccessCheck(nullptr);
        safefile_seams::setWrite(nullptr);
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

    const QString target = GetParam().target(dir);
    // OK is queued for the error message that the failed save shows.
    DialogService::addAnswer(DialogAnswer::pressing(BtnOk));
    EXPECT_EQ(saveWithDialogs(src, target), SaveOutcome::Failed);

    const auto log = DialogService::log();
    ASSERT_EQ(log.size(), 1);
    // The message names the target, then a blank line, then the system's reason.
    EXPECT_EQ(log[0].text, "Cannot create file " + target + "\n\n" + QString::fromUtf8(GetParam().reason));
    // A failed save keeps the source on its original file, with the typed text and its modified
    // flag.
    EXPECT_EQ(src.fileName(), original);
    EXPECT_EQ(src.text(), "original\ntyped");
    EXPECT_TRUE(src.modified());
    EXPECT_EQ(readAll(original), QByteArray("original\n"));
    // Hidden files are listed too, so a leftover temporary file would show beside page.html.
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
                      // Read-only for owner, group and others; the save must refuse rather than
                      // replace the file.
                      QFile::setPermissions(d.filePath("page.html"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
                      return d.filePath("page.html"); },
                  "The file is read-only"},
    FailingTarget{"SaveOverAFileTheUserMayNotWrite", [](const QTemporaryDir &d) {
                      g_notWritable = QFile::encodeName(d.filePath("page.html"));
                      // page.html is denied through the access seam, so it counts as not writable
                      // by the user.
                      useraccess_seam::setAccessCheck(accessAsUser);
                      return d.filePath("page.html"); },
                  "Permission denied"},
    FailingTarget{"SaveOnAFullDisk", [](const QTemporaryDir &d) {
                      // Every write of the file's bytes fails with ENOSPC.
                      safefile_seams::setWrite(qv::testing::diskFull);
                      return d.filePath("page.html"); },
                  "No space left on device"},
    // Written in place, its old text to be kept in the state folder first.
    FailingTarget{"SaveInAFolderTheUserMayNotWriteOnAFullDisk", [](const QTemporaryDir &d) {
                      // The folder, not the file, is denied, so the save is made in place, and the
                      // full disk then fails it.
                      g_notWritable = QFile::encodeName(d.path());
                      useraccess_seam::setAccessCheck(accessAsUser);
                      safefile_seams::setWrite(qv::testing::diskFull);
                      return d.filePath("page.html"); },
                  "No space left on device"}),
    [](const auto &info) { return std::string(info.param.name); });
