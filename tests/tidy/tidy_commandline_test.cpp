/*
 * Checks the Tidy option table and the two ways stored option values become a Tidy run. One is a
 * single command-line string from ScanCommandLine or ToFileCommandLine, with quoted paths. The
 * other is BuildTidyArguments, which returns a list of flag and value arguments plus notes on each
 * stored value it changed or dropped. defaults() and with() build value sets from
 * DefaultTidyOptionValues, and with() changes one row found by its value name. The cases show that
 * the run's own files and input encoding override the stored ones, and that toFile changes the
 * encodings sent.
 */
#include "tidy/tidycommandline.h"
#include "tidy/tidyoptions.h"

#include <gtest/gtest.h>

using namespace qv::tidy;

namespace {

// Fixed paths, which appear quoted verbatim in the expected classic line.
const QString kOut = QStringLiteral("/home/u/.local/share/Quorvane/Tidy/tidyoutput.html");
const QString kErr = QStringLiteral("/home/u/.local/share/Quorvane/Tidy/tidyerr.txt");
const QString kIn = QStringLiteral("/home/u/.local/share/Quorvane/Tidy/tidytemp.tidy");

TidyOptionValues defaults()
{
    return DefaultTidyOptionValues(kOut, kErr);
}

// A name the table lacks is reported together with the name itself.
TidyOptionValues with(const char *valueName, const QString &value)
{
    TidyOptionValues values = defaults();
    const int row = tidyOptionIndex(QLatin1String(valueName));
    EXPECT_GE(row, 0) << valueName;
    values[row] = value;
    return values;
}

} // namespace

TEST(TidyOptionTable, HoldsSeventyTwoOptionsOfWhichSeventyHaveAControl)
{
    const auto &table = TidyOptionTable();
    int controls = 0;
    for (const TidyOption &option : table)
        controls += QLatin1String(option.control).isEmpty() ? 0 : 1;
    EXPECT_EQ(table.size(), 72u);
    EXPECT_EQ(controls, 70);
}

TEST(TidyOptionTable, TidyNameIsTheValueNameWithHyphensButForThreeRows)
{
    for (const TidyOption &option : TidyOptionTable()) {
        // The value name with underscores turned into hyphens, except for the three rows mapped
        // below.
        QString expected = QString::fromLatin1(option.valueName).replace('_', '-');
        if (expected == "tidy-doctype") expected = "doctype";
        if (expected == "enclose-blocktext") expected = "enclose-block-text";
        if (expected == "tidy-indent") expected = "indent";
        EXPECT_EQ(QString::fromLatin1(option.tidyName), expected);
    }
}

TEST(TidyOptionTable, NamedIndicesPointAtTheirRows)
{
    const struct { int index; const char *name; } rows[] = {
        {OptAltText, "alt_text"}, {OptDoctype, "tidy_doctype"}, {OptDropFontTags, "drop_font_tags"},
        {OptHideEndtags, "hide_endtags"}, {OptNewBlocklevelTags, "new_blocklevel_tags"},
        {OptNewEmptyTags, "new_empty_tags"}, {OptNewInlineTags, "new_inline_tags"},
        {OptNewPreTags, "new_pre_tags"}, {OptRepeatedAttributes, "repeated_attributes"},
        {OptGnuEmacs, "gnu_emacs"}, {OptShowErrors, "show_errors"},
        {OptAccessibilityCheck, "accessibility_check"}, {OptIndentSpaces, "indent_spaces"},
        {OptMarkup, "markup"}, {OptTabSize, "tab_size"}, {OptWrap, "wrap"},
        {OptCharEncoding, "char_encoding"}, {OptInputEncoding, "input_encoding"},
        {OptOutputBom, "output_bom"}, {OptOutputEncoding, "output_encoding"}, {OptNewline, "newline"},
        {OptOutputFile, "output_file"}, {OptErrorFile, "error_file"}, {OptWriteBack, "write_back"},
    };
    // Each named index must select the row of that value name, so code using the constants reads
    // the intended row.
    for (const auto &row : rows)
        EXPECT_STREQ(TidyOptionTable()[row.index].valueName, row.name);
}

TEST(TidyCommandLine, DefaultScanIsTheClassicLineCharacterForCharacter)
{
    const QString expected = QStringLiteral(
        "tidy --add-xml-decl 0 --add-xml-space 0 --assume-xml-procins 0 --bare 0 --break-before-br 0"
        " --clean 0 --doctype auto --drop-empty-paras 1 --drop-font-tags 0 --drop-proprietary-attributes 0"
        " --enclose-block-text 0 --enclose-text 0 --escape-cdata 0 --fix-bad-comments 1 --fix-uri 1"
        " --hide-comments 0 --hide-endtags 0 --indent-cdata 0 --input-xml 0 --join-classes 0"
        " --join-styles 0 --logical-emphasis 0 --lower-literals 1 --ncr 1 --numeric-entities 0"
        " --output-xhtml 0 --output-xml 0 --quote-ampersand 1 --quote-marks 0 --quote-nbsp 0"
        " --repeated-attributes keep-last --replace-color 0 --show-body-only 0 --uppercase-attributes 0"
        " --uppercase-tags 0 --word-2000 0 --gnu-emacs 0 --quiet 0 --show-errors 6 --show-warnings 1"
        " --accessibility-check 0 --indent 0 --indent-attributes 0 --literal-attributes 0 --markup 0"
        " --wrap-asp 1 --wrap-attributes 0 --wrap-jste 1 --wrap-php 1 --wrap-script-literals 0"
        " --wrap-sections 1 --ascii-chars 1 --char-encoding ascii --input-encoding latin1"
        " --output-bom auto --output-encoding ascii --newline CRLF --fix-backslash 1"
        " --output-file \"/home/u/.local/share/Quorvane/Tidy/tidyoutput.html\""
        " --error-file \"/home/u/.local/share/Quorvane/Tidy/tidyerr.txt\""
        " --force-output 0 --keep-time 1 --write-back 0 --tidy-mark 1"
        " \"/home/u/.local/share/Quorvane/Tidy/tidytemp.tidy\"");
    const QString line = ScanCommandLine(defaults(), kIn);
    EXPECT_EQ(line.toStdString(), expected.toStdString());
    // The line holds 64 flags, each one preceded by a blank.
    EXPECT_EQ(line.count(QStringLiteral(" --")), 64);
}

TEST(TidyCommandLine, ToFileDiffersOnlyInMarkup)
{
    QString scan = ScanCommandLine(defaults(), kIn);
    // replace changes scan in place. The two lines must differ only in the markup value.
    EXPECT_EQ(ToFileCommandLine(defaults(), kIn), scan.replace(" --markup 0", " --markup 1"));
}

struct CommandLineCase
{
    const char *name;
    const char *valueName;
    const char *value;
    bool toFile;
    const char *piece;   // expected in the line, or nullptr
    const char *absent;  // expected not in the line, or nullptr
};

void PrintTo(const CommandLineCase &c, std::ostream *os) { *os << c.name; }

class TidyCommandLineCases : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(TidyCommandLineCases, Piece)
{
    const CommandLineCase &c = GetParam();
    // Each case changes one stored value. piece and absent are checked independently, and either
    // may be null.
    const TidyOptionValues values = with(c.valueName, QString::fromUtf8(c.value));
    const QString line = c.toFile ? ToFileCommandLine(values, kIn) : ScanCommandLine(values, kIn);
    if (c.piece) {
        EXPECT_TRUE(line.contains(QString::fromUtf8(c.piece))) << line.toStdString();
    }
    if (c.absent) {
        EXPECT_FALSE(line.contains(QString::fromUtf8(c.absent))) << line.toStdString();
    }
}

// Values are compared with the stored defaults as text, so "2" for indent_spaces is left off while
// "02" and " 2" are sent verbatim. In AltTextBlank the three blanks are the separator, the blank
// value and the next separator.
INSTANTIATE_TEST_SUITE_P(Cases, TidyCommandLineCases, ::testing::Values(
    CommandLineCase{"IndentSpacesTwoLeftOff", "indent_spaces", "2", false, nullptr, "--indent-spaces"},
    CommandLineCase{"IndentSpacesZeroTwoSent", "indent_spaces", "02", false, " --indent-spaces 02 ", nullptr},
    CommandLineCase{"IndentSpacesBlankTwoSent", "indent_spaces", " 2", false, " --indent-spaces  2 ", nullptr},
    CommandLineCase{"TabSizeEightLeftOff", "tab_size", "8", false, nullptr, "--tab-size"},
    CommandLineCase{"WrapSixtyEightLeftOff", "wrap", "68", false, nullptr, "--wrap "},
    CommandLineCase{"WrapEightySent", "wrap", "80", false, " --wrap 80 ", nullptr},
    CommandLineCase{"AltTextBlankIsNotEmpty", "alt_text", " ", false, " --alt-text   --assume", nullptr},
    CommandLineCase{"ToFileForcesMarkup", "markup", "0", true, " --markup 1 ", " --markup 0"},
    CommandLineCase{"ScanSendsStoredMarkup", "markup", "1", false, " --markup 1 ", nullptr},
    CommandLineCase{"StoredErrorFileReachesTheLine", "error_file", "/tmp/x.txt", false, " --error-file \"/tmp/x.txt\" ", nullptr}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- the argument list that is really run

namespace {

// A check's run with the fixed paths and UTF-8 input. The tests that need toFile set it
// themselves.
TidyRunFiles scanFiles()
{
    TidyRunFiles run;
    run.inputFile = kIn;
    run.outputFile = kOut;
    run.errorFile = kErr;
    run.inputEncoding = QStringLiteral("utf8");
    return run;
}

// The value sent for option, or nothing when it was left off.
std::optional<QString> sent(const TidyArguments &args, const QString &option)
{
    const int at = args.arguments.indexOf(QStringLiteral("--") + option);
    if (at < 0)
        return std::nullopt;
    // QList::value gives an empty string when the flag is the last argument.
    return args.arguments.value(at + 1);
}

} // namespace

TEST(TidyArguments, DefaultsNeedNoNoteAndEndWithTheInputFile)
{
    const TidyArguments args = BuildTidyArguments(defaults(), scanFiles());
    EXPECT_TRUE(args.notes.isEmpty()) << args.notes.join('\n').toStdString();
    EXPECT_EQ(args.arguments.last(), kIn);
    // Flag and value pairs plus the trailing input file make the count odd.
    EXPECT_EQ(args.arguments.size() % 2, 1);
    EXPECT_EQ(sent(args, "markup"), QString("0"));
    EXPECT_EQ(sent(args, "input-encoding"), QString("utf8"));
    // A check writes no copy: its encodings are those of the bytes it gets.
    EXPECT_EQ(sent(args, "char-encoding"), QString("utf8"));
    EXPECT_EQ(sent(args, "output-encoding"), QString("utf8"));
    TidyRunFiles toFile = scanFiles();
    toFile.toFile = true;
    // With toFile set, the stored ascii output encoding is sent instead.
    EXPECT_EQ(sent(BuildTidyArguments(defaults(), toFile), "output-encoding"), QString("ascii"));
}

TEST(TidyArguments, ValuesWithBlanksStayOneArgument)
{
    TidyOptionValues values = with("new_blocklevel_tags", "foo bar, baz");
    // The stored output file gives way to the run's. Blanks in a path or value need no quoting in
    // an argument list.
    values[OptOutputFile] = "stored elsewhere";
    TidyRunFiles run = scanFiles();
    run.outputFile = "/home/u/my site/index-tidy.html";
    const TidyArguments args = BuildTidyArguments(values, run);
    EXPECT_EQ(sent(args, "new-blocklevel-tags"), QString("foo bar, baz"));
    EXPECT_EQ(sent(args, "output-file"), QString("/home/u/my site/index-tidy.html"));
}

TEST(TidyArguments, StoredErrorFileNeverRedirectsTheMessages)
{
    // The stored path is replaced by the run's error file, and one note says so.
    const TidyArguments args = BuildTidyArguments(with("error_file", "/etc/passwd"), scanFiles());
    EXPECT_EQ(sent(args, "error-file"), kErr);
    ASSERT_EQ(args.notes.size(), 1);
    EXPECT_TRUE(args.notes[0].startsWith("Option error-file")) << args.notes[0].toStdString();
}

struct ArgumentCase
{
    const char *name;
    const char *valueName;
    const char *value;
    const char *option;   // Tidy option to look for
    const char *expected; // value sent, or nullptr when left off
    int notes;
};

void PrintTo(const ArgumentCase &c, std::ostream *os) { *os << c.name; }

class TidyArgumentCases : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(TidyArgumentCases, Sent)
{
    const ArgumentCase &c = GetParam();
    // A copy's run: a check sends the encodings of the bytes whatever is stored.
    TidyRunFiles run = scanFiles();
    run.toFile = true;
    const TidyArguments args = BuildTidyArguments(with(c.valueName, QString::fromUtf8(c.value)), run);
    const auto value = sent(args, QString::fromLatin1(c.option));
    if (c.expected)
        EXPECT_EQ(value, QString::fromUtf8(c.expected));
    else
        EXPECT_FALSE(value.has_value()) << value->toStdString();
    EXPECT_EQ(args.notes.size(), c.notes) << args.notes.join('\n').toStdString();
}

// A check of "2" is sent as "1" silently, while a word such as "yes" falls back to the default,
// "1", with a note. hide_endtags goes out as omit-optional-tags, gnu_emacs and write_back are
// forced to 0 with a note, and the run's utf8 input encoding wins over the stored latin1.
INSTANTIATE_TEST_SUITE_P(Cases, TidyArgumentCases, ::testing::Values(
    ArgumentCase{"CheckTwoIsOne", "clean", "2", "clean", "1", 0},
    ArgumentCase{"CheckWordIsDefaultWithNote", "ncr", "yes", "ncr", "1", 1},
    ArgumentCase{"HideEndtagsSentByNewName", "hide_endtags", "1", "omit-optional-tags", "1", 0},
    ArgumentCase{"HideEndtagsNotUnderOldName", "hide_endtags", "1", "hide-endtags", nullptr, 0},
    ArgumentCase{"DropFontTagsOffSilently", "drop_font_tags", "0", "drop-font-tags", nullptr, 0},
    ArgumentCase{"DropFontTagsOnIsNoted", "drop_font_tags", "1", "drop-font-tags", nullptr, 1},
    ArgumentCase{"GnuEmacsAlwaysZero", "gnu_emacs", "1", "gnu-emacs", "0", 1},
    ArgumentCase{"WriteBackAlwaysZero", "write_back", "1", "write-back", "0", 1},
    ArgumentCase{"WrapWordLeftOff", "wrap", "abc", "wrap", nullptr, 1},
    ArgumentCase{"WrapEmptyLeftOff", "wrap", "", "wrap", nullptr, 1},
    ArgumentCase{"WrapZeroSent", "wrap", "0", "wrap", "0", 0},
    ArgumentCase{"WrapSixtyEightLeftToTidy", "wrap", "68", "wrap", nullptr, 0},
    ArgumentCase{"ShowErrorsLeadingBlankSent", "show_errors", " 6", "show-errors", " 6", 0},
    ArgumentCase{"AccessibilityFourLeftOff", "accessibility_check", "4", "accessibility-check", nullptr, 1},
    ArgumentCase{"RepeatedAttributesEmptyLeftOff", "repeated_attributes", "", "repeated-attributes", nullptr, 1},
    ArgumentCase{"NewlineAnyCase", "newline", "lf", "newline", "lf", 0},
    ArgumentCase{"EncodingUnknownLeftOff", "char_encoding", "utf-8", "char-encoding", nullptr, 1},
    ArgumentCase{"StoredInputEncodingYieldsToTheDocument", "input_encoding", "latin1", "input-encoding", "utf8", 0},
    ArgumentCase{"DoctypeKeyword", "tidy_doctype", "Strict", "doctype", "Strict", 0},
    ArgumentCase{"DoctypePublicIdentifier", "tidy_doctype", "-//W3C//DTD HTML 4.01//EN", "doctype", "-//W3C//DTD HTML 4.01//EN", 0},
    ArgumentCase{"DoctypeWordLeftOff", "tidy_doctype", "xyz", "doctype", nullptr, 1},
    ArgumentCase{"AltTextBlankSent", "alt_text", " ", "alt-text", " ", 0},
    ArgumentCase{"AltTextEmptyLeftOff", "alt_text", "", "alt-text", nullptr, 0}),
    [](const auto &info) { return std::string(info.param.name); });

// Letters beyond ASCII must reach the copy: an output encoding that would drop
// or garble them is sent as the encoding of the text Tidy gets.
struct OutputEncodingCase
{
    const char *name;
    const char *charEncoding;
    const char *outputEncoding;
    const char *textEncoding;
    bool beyondAscii;
    const char *expected;
    int notes;
};

void PrintTo(const OutputEncodingCase &c, std::ostream *os) { *os << c.name; }

class TidyOutputEncodingCases : public ::testing::TestWithParam<OutputEncodingCase> {};

TEST_P(TidyOutputEncodingCases, HoldsEveryLetter)
{
    const OutputEncodingCase &c = GetParam();
    TidyOptionValues values = with("char_encoding", QString::fromUtf8(c.charEncoding));
    // Set after with() so that both encodings come from the case.
    values[OptOutputEncoding] = QString::fromUtf8(c.outputEncoding);
    TidyRunFiles run = scanFiles();
    run.inputEncoding = QString::fromUtf8(c.textEncoding);
    run.beyondAscii = c.beyondAscii;
    run.toFile = true;
    const TidyArguments args = BuildTidyArguments(values, run);
    EXPECT_EQ(sent(args, "output-encoding"), QString::fromUtf8(c.expected));
    EXPECT_EQ(sent(args, "input-encoding"), QString::fromUtf8(c.textEncoding));
    // Exactly one --output-encoding, so a fallback replaces the stored value rather than adding a
    // second flag.
    EXPECT_EQ(args.arguments.count("--output-encoding"), 1);
    EXPECT_EQ(args.notes.size(), c.notes) << args.notes.join('\n').toStdString();
}

// With text beyond ASCII, win1252 falls back to the text's utf8 with a note but is kept for a
// win1252 text. mac falls back to win1252 for a win1252 text, yet stays when there are no such
// letters. An empty output encoding ends up as utf8 with a note.
INSTANTIATE_TEST_SUITE_P(Cases, TidyOutputEncodingCases, ::testing::Values(
    OutputEncodingCase{"AsciiWritesEntities", "ascii", "ascii", "utf8", true, "ascii", 0},
    OutputEncodingCase{"Latin1WritesEntities", "ascii", "latin1", "utf8", true, "latin1", 0},
    OutputEncodingCase{"Utf16HoldsAll", "ascii", "utf16le", "utf8", true, "utf16le", 0},
    OutputEncodingCase{"Win1252DropsWhatItLacks", "ascii", "win1252", "utf8", true, "utf8", 1},
    OutputEncodingCase{"Win1252HoldsAWin1252Text", "ascii", "win1252", "win1252", true, "win1252", 0},
    OutputEncodingCase{"MacDropsWhatItLacks", "ascii", "mac", "win1252", true, "win1252", 1},
    OutputEncodingCase{"AnEncodingServesPlainAscii", "ascii", "mac", "utf8", false, "mac", 0},
    OutputEncodingCase{"LeftOffFallsBackToCharEncoding", "raw", "", "utf8", true, "utf8", 1}),
    [](const auto &info) { return std::string(info.param.name); });
