// Printing a document: its pages on a PDF printer, read back as text, its
// colours, and the header and footer macros.
#include "print/printrender.h"

#include "editor/easyedit.h"
#include "text/easyeditsource.h"
#include "editor/editorhighlighter.h"
#include "print/printmacros.h"
#include "highlight/builtinscripts.h"
#include "highlight/lexline.h"
#include "installedfaces.h"
#include "pdftools.h"

#include <QAbstractTextDocumentLayout>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QMap>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <cmath>

using namespace qv;

namespace {

// Numbered lines of markup; every line is found once in the printout.
QString longDocument(int lines)
{
    QString text;
    for (int i = 1; i <= lines; ++i)
        text += QStringLiteral("<p class=\"x\">Line %1 of the page, <b>bold</b> &amp; more</p>\n")
                    .arg(i, 4, 10, QLatin1Char('0'));
    return text;
}

// The character format of each column of a block.
QList<QTextCharFormat> formatsOf(const QTextBlock &block)
{
    QList<QTextCharFormat> formats;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        for (int i = 0; i < fragment.length(); ++i)
            formats.append(fragment.charFormat());
    }
    return formats;
}

class PdfPrinter
{
public:
    PdfPrinter() : printer(QPrinter::HighResolution) { setUpPdfPrinter(printer, file()); }
    QString file() const { return dir.filePath(QStringLiteral("out.pdf")); }

    QTemporaryDir dir;
    QPrinter printer;
};

} // namespace

TEST(PrintMacros, ExpandAsTheyAreWritten)
{
    PrintMacroValues values;
    values.fileName = QStringLiteral("/home/u/site/index.html");
    values.page = 3;
    values.pages = 12;
    values.printed = QDateTime(QDate(2024, 5, 6), QTime(7, 8));
    const struct
    {
        const char *text;
        const char *expected;
    } cases[] = {
        {"Page \\[page] of \\[pages]", "Page 3 of 12"},
        {"\\[file]", "/home/u/site/index.html"},
        {"\\[NAME] - \\[Page]", "index.html - 3"},
        {"\\[page]\\[pages]", "312"},
        {"\\[unknown] \\[page]", "\\[unknown] 3"},
        {"[page] \\page \\[] \\[pa ge]", "[page] \\page \\[] \\[pa ge]"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(expandPrintMacros(QString::fromUtf8(c.text), values), QString::fromUtf8(c.expected)) << c.text;
    // The date and time follow the user's locale, so only their presence is fixed.
    EXPECT_FALSE(expandPrintMacros(QStringLiteral("\\[date]"), values).contains(QLatin1Char('[')));
    EXPECT_FALSE(expandPrintMacros(QStringLiteral("\\[time]"), values).contains(QLatin1Char('[')));
}

TEST(PrintMacros, AValueIsNeverExpandedAgain)
{
    PrintMacroValues values;
    values.fileName = QStringLiteral("/tmp/\\[page]\\[pages].html");
    values.page = 1;
    values.pages = 2;
    EXPECT_EQ(expandPrintMacros(QStringLiteral("\\[file] \\[page]"), values),
              QStringLiteral("/tmp/\\[page]\\[pages].html 1"));
}

TEST(DocumentPrintout, LongDocumentGivesManyPagesOfExtractableText)
{
    const int lines = 300;
    TEasyEdit editor;
    auto parser = highlight::CreateHtmlParser();
    editor.setParser(parser.get());
    editor.source()->setText(longDocument(lines));
    DocumentPrintout printout(editor, QStringLiteral("/home/u/site/index.html"));
    PdfPrinter pdf;
    const int pages = printout.pageCount(&pdf.printer);
    ASSERT_GT(pages, 1);
    ASSERT_TRUE(printout.print(&pdf.printer));

    EXPECT_EQ(pdfPageCount(pdf.file()), pages);
    const QString text = pdfText(pdf.file());
    ASSERT_FALSE(text.isEmpty()) << "pdftotext could not read " << pdf.file().toStdString();
    const QStringList pageTexts = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pageTexts.size(), pages);
    for (int p = 1; p <= pages; ++p) {
        const QString &page = pageTexts.at(p - 1);
        EXPECT_TRUE(page.contains(QStringLiteral("/home/u/site/index.html"))) << "header on page " << p;
        EXPECT_TRUE(page.contains(QStringLiteral("Page %1 of %2").arg(p).arg(pages))) << "footer on page " << p;
    }
    // Every line is printed once, whole, in order.
    qsizetype at = 0;
    for (int i = 1; i <= lines; ++i) {
        const QString line = QStringLiteral("<p class=\"x\">Line %1 of the page, <b>bold</b> &amp; more</p>").arg(i, 4, 10, QLatin1Char('0'));
        EXPECT_EQ(text.count(line), 1) << i;
        const qsizetype found = text.indexOf(line, at);
        ASSERT_GE(found, at) << "line " << i << " out of order";
        at = found;
    }
}

// The machine's fixed-pitch face at a size where the printer's page is not a
// whole number of lines high: a page's text leaves between a quarter and
// three quarters of a line over. Any face serves, so the case holds with
// whatever fonts the machine has.
QFont fontNotDividingThePage(QPrinter &printer)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (qreal points = 9; points < 20; points += 0.25) {
        font.setPointSizeF(points);
        const qreal line = QFontMetricsF(font, &printer).lineSpacing();
        const qreal lines = printer.height() / line;
        const qreal over = lines - std::floor(lines);
        if (over > 0.25 && over < 0.75)
            return font;
    }
    ADD_FAILURE() << "no size of " << font.family().toStdString() << " leaves part of a line over";
    return font;
}

// A page holds whole lines only: with a line height that does not divide the
// page, no line is printed cut at the foot of one page and again at the top
// of the next. Every line's words lie inside the text area of its page,
// between the header's band and the footer's.
TEST(DocumentPrintout, APageHoldsWholeLinesWhateverTheLineHeight)
{
    QString text;
    const int lines = 400;
    for (int i = 1; i <= lines; ++i)
        text += QStringLiteral("Line %1\n").arg(i, 4, 10, QLatin1Char('0'));
    PdfPrinter pdf;
    const QFont font = fontNotDividingThePage(pdf.printer);
    DocumentPrintout printout(text, font, TabStops(), QStringLiteral("long.html"));
    const int pages = printout.pageCount(&pdf.printer);
    ASSERT_GT(pages, 3);
    ASSERT_TRUE(printout.print(&pdf.printer));

    // The text area, in points on the paper: the page less a header line and
    // a footer line, each with half a line between it and the text.
    const qreal toPoints = 72.0 / pdf.printer.resolution();
    const qreal band = 1.5 * QFontMetricsF(font, &pdf.printer).lineSpacing() * toPoints;
    const QRectF page = pdf.printer.pageRect(QPrinter::Point);
    const qreal areaTop = page.top() + band;
    const qreal areaBottom = page.bottom() - band;

    const QList<PdfWord> words = pdfWords(pdf.file());
    ASSERT_FALSE(words.isEmpty()) << "pdftotext could not read " << pdf.file().toStdString();
    QMap<int, QList<int>> pagesOfLine;
    int lastLine = 0;
    for (const PdfWord &word : words) {
        bool number = false;
        const int n = word.text.toInt(&number);
        if (!number || word.text.size() != 4)
            continue;
        pagesOfLine[n].append(word.page);
        EXPECT_GT(n, lastLine) << "line " << n << " out of order on page " << word.page;
        lastLine = n;
        EXPECT_GE(word.top, areaTop - 0.5) << "line " << n << " rises into the header on page " << word.page;
        EXPECT_LE(word.bottom, areaBottom + 0.5) << "line " << n << " hangs below the text on page " << word.page;
    }
    for (int i = 1; i <= lines; ++i) {
        QStringList onPages;
        for (int p : pagesOfLine.value(i))
            onPages << QString::number(p);
        EXPECT_EQ(onPages.size(), 1) << "line " << i << " printed on pages " << onPages.join(", ").toStdString();
    }
}

TEST(DocumentPrintout, PrintsThePageRangeAsked)
{
    DocumentPrintout printout(longDocument(300), QFont(QStringLiteral("Monospace"), 10), TabStops(), QStringLiteral("a.html"));
    PdfPrinter pdf;
    ASSERT_GE(printout.pageCount(&pdf.printer), 4);
    pdf.printer.setPrintRange(QPrinter::PageRange);
    pdf.printer.setFromTo(2, 3);
    ASSERT_TRUE(printout.print(&pdf.printer));
    EXPECT_EQ(pdfPageCount(pdf.file()), 2);
    const QString text = pdfText(pdf.file());
    EXPECT_TRUE(text.contains(QStringLiteral("Page 2 of")));
    EXPECT_TRUE(text.contains(QStringLiteral("Page 3 of")));
    EXPECT_FALSE(text.contains(QStringLiteral("Page 1 of")));
}

TEST(DocumentPrintout, EmptyDocumentPrintsOnePage)
{
    DocumentPrintout printout(QString(), QFont(QStringLiteral("Monospace"), 10), TabStops(), QStringLiteral("Untitled"));
    PdfPrinter pdf;
    EXPECT_EQ(printout.pageCount(&pdf.printer), 1);
    ASSERT_TRUE(printout.print(&pdf.printer));
    EXPECT_EQ(pdfPageCount(pdf.file()), 1);
    EXPECT_TRUE(pdfText(pdf.file()).contains(QStringLiteral("Page 1 of 1")));
}

TEST(DocumentPrintout, PrintFailsWhenTheFileCannotBeWritten)
{
    DocumentPrintout printout(QStringLiteral("text"), QFont(), TabStops(), QStringLiteral("a.html"));
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QStringLiteral("/dev/null/no/such/out.pdf"));
    EXPECT_FALSE(printout.print(&printer));
}

TEST(DocumentPrintout, TextCarriesTheHighlightersFormats)
{
    const QStringList lines = {QStringLiteral("<html><!-- note -->"), QStringLiteral("<style>p { color: red }</style>"),
                               QString(), QStringLiteral("<a href=\"x.html\">link</a> &amp;"),
                               QStringLiteral("<script>var x = \"s\";</script>")};
    TEasyEdit editor;
    auto parser = highlight::CreateHtmlParser();
    editor.setParser(parser.get());
    editor.source()->setText(lines.join(QLatin1Char('\n')));
    DocumentPrintout printout(editor, QStringLiteral("a.html"));
    const QTextDocument *doc = printout.document();
    ASSERT_EQ(doc->blockCount(), lines.size());

    // Lex the lines afresh and find each token's format on its characters.
    auto reference = highlight::CreateHtmlParser();
    highlight::LineState state = highlight::InitialLineState(*reference);
    std::vector<highlight::TokenRun> runs;
    int coloured = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const QTextBlock block = doc->findBlockByNumber(i);
        ASSERT_EQ(block.text(), lines.at(i));
        if (lines.at(i).isEmpty())
            continue;
        state = highlight::lexLineRuns(*reference, state, reinterpret_cast<const char16_t *>(lines.at(i).utf16()),
                                       int(lines.at(i).size()), runs);
        for (const highlight::TokenRun &run : runs) {
            const QTextCharFormat expected = editor.highlighter()->formatOfToken(run.Token);
            const QList<QTextCharFormat> formats = formatsOf(block);
            for (int k = run.Start; k < run.Start + run.Length; ++k) {
                const QTextCharFormat &actual = formats.at(k);
                ASSERT_EQ(actual.foreground(), expected.foreground()) << "line " << i << " column " << k;
                ASSERT_EQ(actual.background(), expected.background()) << "line " << i << " column " << k;
                ASSERT_EQ(actual.fontWeight(), expected.fontWeight()) << "line " << i << " column " << k;
            }
            coloured += expected.hasProperty(QTextFormat::ForegroundBrush) ? 1 : 0;
        }
    }
    EXPECT_GT(coloured, 5) << "the lines hold coloured tokens";
}

// Printed tabs stop at the editor's listed columns, and past the last one at
// its interval, as they do on screen.
struct PrintedTabCase
{
    const char *name;
    const char *line; // the text before "X"
    int column;       // where "X" is printed
};

class PrintedTabs : public ::testing::TestWithParam<PrintedTabCase>
{
};

TEST_P(PrintedTabs, StopAtTheListedColumns)
{
    const PrintedTabCase &c = GetParam();
    // Text before a tab reaches the stop only when it is as wide as its count
    // of blanks, as in a fixed-pitch face; in any other it lands further on.
    if (std::string(c.line).find_first_not_of('\t') != std::string::npos && !qv::testing::fixedPitchFaceInstalled())
        GTEST_SKIP() << "no fixed-pitch face is installed: text before a tab is not as wide as its blanks, not checked";
    const QString line = QString::fromUtf8(c.line) + QLatin1Char('X');
    const QFont font(QStringLiteral("Monospace"), 10);
    DocumentPrintout printout(line, font, TabStops({3, 10}), QStringLiteral("a.html"));
    PdfPrinter pdf;
    ASSERT_EQ(printout.pageCount(&pdf.printer), 1);
    // Laid out again for the printer, as printing does.
    printout.document()->documentLayout()->setPaintDevice(&pdf.printer);
    printout.document()->documentLayout()->documentSize();
    const QTextBlock block = printout.document()->firstBlock();
    ASSERT_TRUE(block.layout() && block.layout()->lineCount() == 1);
    const qreal blank = QFontMetricsF(font, &pdf.printer).horizontalAdvance(QLatin1Char(' '));
    const qreal x = block.layout()->lineAt(0).cursorToX(int(line.size()) - 1);
    EXPECT_NEAR(x / blank, c.column, 0.05);
}

INSTANTIATE_TEST_SUITE_P(
    DocumentPrintout, PrintedTabs,
    ::testing::Values(PrintedTabCase{"FirstStop", "\t", 3}, PrintedTabCase{"FirstStopAfterText", "ab\t", 3},
                      PrintedTabCase{"SecondStop", "abc\t", 10}, PrintedTabCase{"TwoTabs", "\t\t", 10},
                      PrintedTabCase{"PastTheListAtItsInterval", "\t\t\t", 17},
                      PrintedTabCase{"TextPastTheList", "abcdefghijk\t", 17},
                      PrintedTabCase{"FarPastTheList", "\t\t\t\t\t", 31}),
    [](const auto &info) { return std::string(info.param.name); });
