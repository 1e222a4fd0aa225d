// Code-template files: the writer's exact bytes, read(write(x)) = x over
// tricky values, the rest of the text form the reader takes, damaged files,
// and the page's list model.
#include "settings/codetemplatefile.h"
#include "settings/codetemplatelist.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// Takes the text by value, so replace() changes only the copy; lets expectations be written with
// "\n" while the writer's output ends every line with "\r\n".
QByteArray crlf(QByteArray text)
{
    return text.replace("\n", "\r\n");
}

// A rejected read records a test failure carrying the reader's message and the input bytes, but
// still returns whatever was read, so the caller's comparison runs and also reports.
CodeTemplates readBack(const QByteArray &bytes)
{
    CodeTemplates read;
    QString error;
    EXPECT_TRUE(readCodeTemplates(bytes, read, &error)) << error.toStdString() << "\n" << bytes.toStdString();
    return read;
}

TEST(CodeTemplateWriter, EmptyCollection)
{
    // Even with no templates the writer emits the object line, an empty "P = <>" collection and
    // "end", each closed by CRLF.
    EXPECT_EQ(writeCodeTemplates({}), QByteArray("object TEasyHolder\r\n  P = <>\r\nend\r\n"));
}

TEST(CodeTemplateWriter, ItemsPropertiesAndEscapes)
{
    // The three items cover the escapes and omissions: a quote inside text closes the string,
    // becomes #39 and reopens it; a leading tab becomes #9 before the quoted part; a value made
    // only of control characters is written as codes with no quotes at all; an empty Name or Desc
    // drops its line; an empty code list drops Code.Strings; an empty code line is written as ''.
    const CodeTemplates templates{
        {QStringLiteral("div"), QStringLiteral("Division "),
         {QStringLiteral("<div class='x'>|"), QString(), QStringLiteral("\t</div>")}},
        {QStringLiteral("x"), QString(), {}},
        {QString(), QStringLiteral("\r\n"), {QStringLiteral("'")}},
    };
    EXPECT_EQ(writeCodeTemplates(templates), crlf("object TEasyHolder\n"
                                                  "  P = <\n"
                                                  "    item\n"
                                                  "      Name = 'div'\n"
                                                  "      Desc = 'Division '\n"
                                                  "      Code.Strings = (\n"
                                                  "        '<div class='#39'x'#39'>|'\n"
                                                  "        ''\n"
                                                  "        #9'</div>')\n"
                                                  "    end\n"
                                                  "    item\n"
                                                  "      Name = 'x'\n"
                                                  "    end\n"
                                                  "    item\n"
                                                  "      Desc = #13#10\n"
                                                  "      Code.Strings = (\n"
                                                  "        #39)\n"
                                                  "    end>\n"
                                                  "end\n"));
}

TEST(CodeTemplateWriter, LongValuesStartOnANewLineAndAreCutEvery64Characters)
{
    // a64 fits one piece exactly, so the 64-letter Name stays on its line, while the 67-letter
    // Desc moves to the next line and splits 64 + 3 into 'a…' + 'bbb'.
    const QString a64(64, QLatin1Char('a'));
    const QString b(3, QLatin1Char('b'));
    // 62 letters, then a line break of two codes: 64 characters, the cut.
    const QString withCodes = QString(62, QLatin1Char('c')) + QStringLiteral("\r\nd");
    const CodeTemplates templates{{a64, a64 + b, {a64 + a64, withCodes}}};
    // A long value leaves "= " with a trailing blank at the end of the property line. Inside
    // Code.Strings each long entry is preceded by an indented line holding only blanks, and its
    // pieces are indented two columns deeper.
    EXPECT_EQ(writeCodeTemplates(templates),
              crlf("object TEasyHolder\n"
                   "  P = <\n"
                   "    item\n"
                   "      Name = '" + a64.toLatin1() + "'\n"
                   "      Desc = \n"
                   "        '" + a64.toLatin1() + "' +\n"
                   "        'bbb'\n"
                   "      Code.Strings = (\n"
                   "        \n"
                   "          '" + a64.toLatin1() + "' +\n"
                   "          '" + a64.toLatin1() + "'\n"
                   "        \n"
                   "          '" + QByteArray(62, 'c') + "'#13#10 +\n"
                   "          'd')\n"
                   "    end>\n"
                   "end\n"));
}

TEST(CodeTemplateWriter, CharactersBeyondAsciiAreWrittenAsUtf8AndNeverCutInHalf)
{
    // In a QString the emoji takes two UTF-16 units, so 63 letters plus the pair make 65 units.
    // The expected bytes show that the first piece keeps the whole pair rather than stopping at
    // 64. The é then starts the next piece, and both are written as raw UTF-8 bytes, not as #
    // codes.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString name = QString(63, QLatin1Char('a')) + emoji + QStringLiteral("é");
    const QByteArray bytes = writeCodeTemplates({{name, QString(), {}}});
    EXPECT_TRUE(bytes.contains("'" + QByteArray(63, 'a') + "\xF0\x9F\x98\x80' +\r\n        '\xC3\xA9'")) << bytes.toStdString();
}

// read(write(x)) = x.
TEST(CodeTemplateRoundTrip, TrickyValues)
{
    // 300 copies of "ab'c\t" give 1500 characters, with quotes and tabs falling on both sides of
    // many 64-character cuts.
    const QString longText = QString(300, QLatin1Char('x')).replace(QLatin1Char('x'), QStringLiteral("ab'c\t"));
    // Each row is first written and read back alone. Then all rows are written together, which
    // catches one item's text leaking into the next. "empty" and "one empty line" must stay
    // different: no code at all versus one empty line.
    const struct
    {
        const char *what;
        CodeTemplate value;
    } table[] = {
        {"plain", {QStringLiteral("p"), QStringLiteral("Paragraph "), {QStringLiteral("<p>|</p>")}}},
        {"quotes", {QStringLiteral("'"), QStringLiteral("''it''s'"), {QStringLiteral("'"), QStringLiteral("a''b"), QStringLiteral("\"q\"")}}},
        {"line breaks", {QStringLiteral("a\r\nb"), QStringLiteral("\n"), {QStringLiteral("\r"), QStringLiteral("x\ry")}}},
        {"tabs and controls", {QStringLiteral("\t"), QString(QChar(1)) + QChar(31) + QChar(0), {QStringLiteral("\t\tx\t")}}},
        {"non-ASCII", {QStringLiteral("é中"), QString::fromUtf8("\xF0\x9F\x98\x80 ü"), {QStringLiteral("€ ÿ \u00A0")}}},
        {"empty", {QString(), QString(), {}}},
        {"one empty line", {QStringLiteral("e"), QString(), {QString()}}},
        {"empty lines around", {QStringLiteral("e"), QString(), {QString(), QStringLiteral("x"), QString()}}},
        {"blanks", {QStringLiteral(" n "), QStringLiteral("  "), {QStringLiteral("   ")}}},
        {"text-form characters", {QStringLiteral("#13 + ( ) < > = end item"), QStringLiteral("object x end"), {QStringLiteral("#39"), QStringLiteral("') +")}}},
        {"64 and 65", {QString(64, QLatin1Char('n')), QString(65, QLatin1Char('d')), {QString(128, QLatin1Char('c')), QString(129, QLatin1Char('c'))}}},
        {"very long", {longText, longText, {longText, longText + QStringLiteral("\r\n")}}},
        // A byte order mark's character is text like any other inside a value.
        {"U+FEFF", {QStringLiteral("\uFEFF"), QStringLiteral("\uFEFFlead"), {QStringLiteral("\uFEFF"), QStringLiteral("mid\uFEFFdle\uFEFF"), QStringLiteral("\u0001\uFEFF")}}},
        {"cut inside a pair", {QString(63, QLatin1Char('a')) + QString::fromUtf8("\xF0\x9F\x98\x80"), QString(), {}}},
    };
    CodeTemplates all;
    for (const auto &row : table) {
        all.append(row.value);
        EXPECT_EQ(readBack(writeCodeTemplates({row.value})), CodeTemplates{row.value}) << row.what;
    }
    EXPECT_EQ(readBack(writeCodeTemplates(all)), all);
}

TEST(CodeTemplateReader, TakesMoreOfTheTextForm)
{
    // None of the extra properties reach the result: negative integers, sets, booleans, braced
    // binary data, floats and the unknown Tag. #$41 is a hex character code ('A'), #32 a decimal
    // one (a blank). A '+' may continue on the next line, and "code.strings" shows property names
    // are matched without regard to case. The empty item still yields a default template, and the
    // nested object's own "P = <>" adds nothing, so exactly two templates are expected.
    const QByteArray text = "object Holder: TEasyHolder\n"
                            "  Left = -10\n"
                            "  Font.Style = [fsBold, fsItalic]\n"
                            "  Visible = True\n"
                            "  Data = {\n"
                            "    0A0B FF}\n"
                            "  Ratio = 1.5E+3\n"
                            "  P = <\n"
                            "    item [0]\n"
                            "      Name = 'it''s'#$41\n"
                            "      Tag = 7\n"
                            "      Desc = 'a' + #32 +\n"
                            "     'b'\n"
                            "      code.strings = ('one'\n 'two')\n"
                            "    end\n"
                            "    item\n"
                            "    end>\n"
                            "  object Inner: TPanel\n"
                            "    P = <>\n"
                            "  end\n"
                            "end\n";
    const CodeTemplates expected{{QStringLiteral("it'sA"), QStringLiteral("a b"), {QStringLiteral("one"), QStringLiteral("two")}},
                                 {}};
    EXPECT_EQ(readBack(text), expected);
    EXPECT_EQ(readBack(crlf(text)), expected);
    // A holder with no P collection is a successful read that yields no templates, not an error.
    EXPECT_EQ(readBack("object TEasyHolder\r\nend\r\n"), CodeTemplates{}) << "no collection: no templates";
}

TEST(CodeTemplateReader, EightBitFilesReadAsWindows1252)
{
    // The bytes E9 and 80 cannot be UTF-8 here, so the whole file is decoded as Windows-1252,
    // where they are é and €.
    const CodeTemplates read = readBack("object TEasyHolder\r\n  P = <\r\n    item\r\n      Name = 'caf\xE9 \x80'\r\n    end>\r\nend\r\n");
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read[0].Name, QStringLiteral("café €"));
}

TEST(CodeTemplateReader, DamagedFilesNameTheirLine)
{
    const struct
    {
        const char *text;
        const char *error;
    } table[] = {
        {"", "line 1: 'object' expected"},
        {"hello", "line 1: 'object' expected"},
        {"object TEasyHolder\n  P = <\n    item\n      Name = 'abc\n    end>\nend\n", "line 4: a string is not closed"},
        {"object TEasyHolder\n  P = <\n    item\n      Name = 'a' +\n    end>\nend\n", "line 5: a string expected after '+'"},
        {"object TEasyHolder\n  P = <\n    item\n      Name = 12\n    end>\nend\n", "line 4: a string expected"},
        {"object TEasyHolder\n  P = <\n    item\n", "line 4: a property name or 'end' expected"},
        {"object TEasyHolder\n  P = <>\n", "line 3: 'end' expected"},
        {"object TEasyHolder\n  P = <>\nend\nend\n", "line 4: text after the end of the object"},
        {"object TEasyHolder\n  P = <\n    item\n      Name = #\n    end>\nend\n", "line 4: '#' is not followed by a character code"},
        {"object TEasyHolder\n  P = <\n    item\n      Code.Strings = ('a'\n    end>\nend\n", "line 5: a string expected"},
    };
    // 100,000 opening parentheses make the reader stop at a nesting limit and return an error
    // instead of descending that deep. The error names the line where the value starts.
    const QByteArray deep = "object TEasyHolder\n  X = " + QByteArray(100000, '(') + "\nend\n";
    QString deepError;
    CodeTemplates ignored;
    EXPECT_FALSE(readCodeTemplates(deep, ignored, &deepError));
    EXPECT_EQ(deepError, QStringLiteral("line 2: values nested too deeply"));
    for (const auto &row : table) {
        // The output list is filled in advance so the test can check that a failed read leaves it
        // as it was.
        CodeTemplates read{{QStringLiteral("kept"), QString(), {}}};
        QString error;
        EXPECT_FALSE(readCodeTemplates(row.text, read, &error)) << row.text;
        EXPECT_EQ(error, QString::fromLatin1(row.error)) << row.text;
        EXPECT_EQ(read.size(), 1) << "a failed read changes nothing";
    }
}

TEST(CodeTemplateFiles, MissingDamagedWrittenAndUnwritable)
{
    // The directory and everything written in it are removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("css.tpl"));
    CodeTemplates read{{QStringLiteral("old"), QString(), {}}};
    QString error;
    // A missing file counts as a successful load that clears the list, so "old" must disappear.
    EXPECT_TRUE(loadCodeTemplateFile(path, read, &error));
    EXPECT_TRUE(read.isEmpty()) << "a missing file holds no templates";

    const CodeTemplates one{{QStringLiteral("b"), QStringLiteral("Bold "), {QStringLiteral("font-weight: bold;|")}}};
    ASSERT_TRUE(saveCodeTemplateFile(path, one, &error)) << error.toStdString();
    EXPECT_TRUE(loadCodeTemplateFile(path, read, &error));
    EXPECT_EQ(read, one);

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("object TEasyHolder\r\n  P = <\r\n");
    f.close();
    EXPECT_FALSE(loadCodeTemplateFile(path, read, &error));
    // The load error puts the file's path first and wraps the reader's own line message in
    // parentheses.
    EXPECT_TRUE(error.startsWith(path + QStringLiteral(" is not a code-template file (line 3: "))) << error.toStdString();

    // An ordinary file named "plain" makes "plain/html.tpl" impossible to create. Only a non-empty
    // message is required, not its wording.
    QFile plain(dir.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    error.clear();
    EXPECT_FALSE(saveCodeTemplateFile(dir.filePath(QStringLiteral("plain/html.tpl")), one, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(CodeTemplateFiles, KindsNameTheirFileAndCaption)
{
    EXPECT_EQ(codeTemplateFileName(DocumentKind::Html), QStringLiteral("html.tpl"));
    EXPECT_EQ(codeTemplateFileName(DocumentKind::Script), QStringLiteral("script.tpl"));
    EXPECT_EQ(codeTemplateFileName(DocumentKind::Css), QStringLiteral("css.tpl"));
    // A kind outside the three known values falls back to the Html file name.
    EXPECT_EQ(codeTemplateFileName(DocumentKind(7)), QStringLiteral("html.tpl"));
    EXPECT_EQ(codeTemplateCaption(DocumentKind::Html), QStringLiteral("Html Code Templates"));
    EXPECT_EQ(codeTemplateCaption(DocumentKind::Script), QStringLiteral("Scripting Code Templates"));
    EXPECT_EQ(codeTemplateCaption(DocumentKind::Css), QStringLiteral("Style Code Templates"));
    // An empty string gives no lines rather than one empty line. Otherwise a trailing "\n"
    // produces a final empty element, and codeTemplateText joins the lines back into the same
    // text.
    EXPECT_EQ(codeTemplateLines(QString()), QStringList());
    EXPECT_EQ(codeTemplateLines(QStringLiteral("a\n\nb\n")), (QStringList{"a", "", "b", ""}));
    EXPECT_EQ(codeTemplateText({"a", "", "b", ""}), QStringLiteral("a\n\nb\n"));
}

class CodeTemplateListTest : public ::testing::Test
{
protected:
    // Each test starts from three templates, each with a one-line code, and with nothing selected.
    CodeTemplateList list{CodeTemplates{{"a", "A ", {"code a"}}, {"b", "B ", {"code b"}}, {"c", "C ", {"code c"}}}};
};

// Deleting once wrote the deleted template's code, still in the editor, over
// the template that moved up into its row.
TEST_F(CodeTemplateListTest, DeletingNeverWritesItsCodeOverTheNextRow)
{
    // select() returns the row's code lines for the editor; storeCode() later writes the editor's
    // lines back into the selected row.
    EXPECT_EQ(list.select(1), QStringList{"code b"});
    const QStringList editor{"code b, edited"};
    list.storeCode(editor); // the editor loses the focus to "Delete"
    ASSERT_TRUE(list.remove(1));
    // Removing the selected row clears the selection, so the second storeCode() has no row to
    // write into and the edited text is dropped.
    EXPECT_EQ(list.selected(), -1);
    list.storeCode(editor); // the editor loses the focus again
    EXPECT_EQ(list.templates(), (CodeTemplates{{"a", "A ", {"code a"}}, {"c", "C ", {"code c"}}}));
    EXPECT_EQ(list.select(0), QStringList{"code a"});
    // After the removal only rows 0 and 1 exist, so index 2, like -1, is refused and nothing
    // changes.
    EXPECT_FALSE(list.remove(2));
    EXPECT_FALSE(list.remove(-1));

    // The only template: the list and the file end up empty.
    CodeTemplateList only{CodeTemplates{{"x", "", {"y"}}}};
    only.select(0);
    ASSERT_TRUE(only.remove(0));
    EXPECT_EQ(writeCodeTemplates(only.templates()), QByteArray("object TEasyHolder\r\n  P = <>\r\nend\r\n"));
}

TEST_F(CodeTemplateListTest, AddEditAndStore)
{
    // add() appends, selects the new row and returns its index. The description is trimmed and
    // then given one trailing blank, so "  typed with blanks  " is stored as "typed with blanks ".
    EXPECT_EQ(list.add("d", "  typed with blanks  "), 3);
    EXPECT_EQ(list.selected(), 3);
    list.storeCode({"<d>|</d>"});
    EXPECT_EQ(list.templates().at(3), (CodeTemplate{"d", "typed with blanks ", {"<d>|</d>"}}));

    // edit() changes only the name and description; the row keeps its code. "\tnew " is trimmed
    // and given one blank, like the description in add().
    EXPECT_TRUE(list.edit(0, "a2", "\tnew "));
    EXPECT_EQ(list.templates().at(0), (CodeTemplate{"a2", "new ", {"code a"}}));
    EXPECT_FALSE(list.edit(4, "x", "y"));

    // Selecting a row that does not exist returns no lines and clears the selection, so the
    // following storeCode() leaves every row as it was.
    EXPECT_EQ(list.select(9), QStringList());
    EXPECT_EQ(list.selected(), -1);
    list.storeCode({"lost"});
    EXPECT_EQ(list.templates().at(3).Code, QStringList{"<d>|</d>"});
    // An empty description becomes a single blank, the same form as trimmed text plus one blank.
    EXPECT_EQ(codeTemplateDescription(QString()), QStringLiteral(" "));
}

} // namespace

// The template files delivered with the program: every kind has templates to
// offer, each with a name and code, and the files are in the writer's own form
// (what the options dialog would write back unchanged).
class ShippedTemplates : public ::testing::TestWithParam<DocumentKind> {};

TEST_P(ShippedTemplates, ReadBackAndAreInTheWritersForm)
{
    // QV_SOURCE_DIR is supplied by the build, so the test reads the files from the source tree
    // rather than from an installed copy.
    const QString path = QStringLiteral(QV_SOURCE_DIR "/data/Data/") + codeTemplateFileName(GetParam());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QByteArray bytes = file.readAll();
    const CodeTemplates templates = readBack(bytes);
    ASSERT_FALSE(templates.isEmpty());
    for (const CodeTemplate &t : templates) {
        EXPECT_FALSE(t.Name.isEmpty());
        EXPECT_FALSE(t.Code.isEmpty()) << t.Name.toStdString();
        // Each description must be trimmed text followed by exactly one blank, the form that
        // codeTemplateDescription() gives to what the user types.
        EXPECT_TRUE(t.Desc.endsWith(QLatin1Char(' ')) && t.Desc == t.Desc.trimmed() + QLatin1Char(' '))
            << t.Name.toStdString();
    }
    // Writing the templates back must reproduce the file byte for byte, line endings and cuts
    // included.
    EXPECT_EQ(writeCodeTemplates(templates), bytes);
}

// The lambda gives each instance a readable name. Any kind other than Html or Script would be
// labelled "Css", but only these three values are run.
INSTANTIATE_TEST_SUITE_P(CodeTemplateFiles, ShippedTemplates,
                         ::testing::Values(DocumentKind::Html, DocumentKind::Script, DocumentKind::Css),
                         [](const auto &info) { return std::string(info.param == DocumentKind::Html     ? "Html"
                                                                   : info.param == DocumentKind::Script ? "Script"
                                                                                                        : "Css"); });
