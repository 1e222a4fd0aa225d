// Counting a printout's pages line by line, and laying out each page on its
// own, gives the pages that laying out the whole text in one document gives;
// the rows a line is measured to take without a layout are the rows a layout
// gives it.
#include "editor/linethresholds.h"
#include "print/pagedocument.h"
#include "print/printlexer.h"
#include "print/printpagination.h"
#include "print/singlerowmeasure.h"
#include "printlayoutcase.h"

#include <QAbstractTextDocumentLayout>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <gtest/gtest.h>

using namespace qv;
using qv::testing::PrintLayoutCase;

namespace {

struct Face
{
    const char *name;
    const char *family;
    qreal points;
};

const Face kFaces[] = {
    {"FixedPitch", "DejaVu Sans Mono", 10},
    {"Proportional", "DejaVu Serif", 9.25},
    {"LargeSans", "DejaVu Sans", 14},
    // A face whose rows have a leading below the descent.
    {"WithLeading", "DejaVu Math TeX Gyre", 10},
};

QFont fontOf(const Face &face)
{
    QFont font(QString::fromLatin1(face.family));
    font.setPointSizeF(face.points);
    return font;
}

// Lines of markup that wrap, or nearly fill a row, or do not.
QString markupLines(int count)
{
    QString text;
    for (int i = 1; i <= count; ++i) {
        text += QStringLiteral("<p class=\"c%1\">Paragraph %2 <b>bold</b> &amp; <i>more</i>").arg(i % 7).arg(i);
        text += QString(i % 23 * 5, QLatin1Char('x')).replace(QStringLiteral("xxxxx"), QStringLiteral("word "));
        text += QStringLiteral("</p>\n");
    }
    return text;
}

QString tabsAndBlanks()
{
    QString text;
    for (int i = 0; i < 150; ++i)
        text += QString(i % 9, QLatin1Char('\t')) + QStringLiteral("<td>%1</td>").arg(i) + QString(i % 40, u' ')
                + QStringLiteral("\t<!-- ") + QString(i % 60, u'-') + QStringLiteral(" -->\n");
    return text;
}

QString beyondLatin1()
{
    QString text;
    for (int i = 0; i < 120; ++i) {
        text += QStringLiteral("<p>caf\u00e9 na\u00efve \u00bfqu\u00e9? %1</p>\n").arg(i);
        text += QStringLiteral("<p>\u03b1\u03b2\u03b3 \u0434\u043e\u043c \u4e2d\u6587 \u2014 \u201cquoted\u201d</p>\n");
        text += QStringLiteral("<p>soft\u00adhyphen and\u00a0no-break and\u200bzero width</p>\n");
        if (i % 10 == 0)
            text += QString(300, QChar(0x4e2d)) + QLatin1Char('\n');
    }
    return text;
}

// Lines longer than a piece: words, one word without a break, and an open
// comment that colours what follows it, between short lines.
QString longLines()
{
    QString words;
    for (int i = 0; words.size() < 3 * PrintPieceChars; ++i)
        words += QStringLiteral("<a href=\"p%1.html\">link %1</a> ").arg(i);
    QString text = QStringLiteral("<html>\n<body>\n") + words + QLatin1Char('\n');
    text += QStringLiteral("<p>between</p>\n");
    text += QString(PrintPieceChars * 2 + 77, u'w') + QLatin1Char('\n');
    text += QStringLiteral("<!-- ") + words.left(PrintPieceChars + 5000) + QLatin1Char('\n');
    text += QStringLiteral("still in the comment --> <b>after</b>\n");
    return text + QStringLiteral("</body>\n</html>");
}

QString emptyLines()
{
    return QStringLiteral("\n\n<p>\n\n\n</p>\n\n");
}

struct TextCase
{
    const char *name;
    QString (*text)();
};

const TextCase kTexts[] = {
    {"MarkupLines", [] { return markupLines(400); }},
    {"TabsAndBlanks", tabsAndBlanks},
    {"BeyondLatin1", beyondLatin1},
    {"LongLines", longLines},
    {"EmptyLines", emptyLines},
    {"EmptyText", [] { return QString(); }},
};

struct PaginationCase
{
    Face face;
    TextCase text;
};

void PrintTo(const PaginationCase &c, std::ostream *os)
{
    *os << c.face.name << "_" << c.text.name;
}

std::vector<PaginationCase> paginationCases()
{
    std::vector<PaginationCase> cases;
    for (const Face &face : kFaces) {
        for (const TextCase &text : kTexts)
            cases.push_back({face, text});
    }
    return cases;
}

class PaginationAgrees : public ::testing::TestWithParam<PaginationCase>
{
protected:
    PaginationAgrees() : layout(fontOf(GetParam().face)) { source.loadDecoded(DocumentText{GetParam().text.text()}); }

    std::vector<PrintPage> pages(const PrintStop &stop = {})
    {
        const SingleRowMeasure measure(layout.face, layout.formats, TabStops({4, 8}), &layout.device,
                                       layout.frame.body.width());
        PrintPagination pagination(source, lexer, *layout.layout, measure, layout.formats,
                                   layout.frame.body.height());
        return pagination.run(stop);
    }

    PrintLayoutCase layout;
    TEasyEditSource source;
    PrintLexer lexer{layout.parser.get()};
};

TEST_P(PaginationAgrees, WithTheWholeTextLaidOutAtOnce)
{
    const std::vector<PrintPage> expected = layout.wholeTextPages(source);
    const std::vector<PrintPage> counted = pages();
    ASSERT_EQ(counted.size(), expected.size());
    for (std::size_t i = 0; i < counted.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "page " << i + 1);
        EXPECT_EQ(counted[i].line, expected[i].line);
        EXPECT_EQ(counted[i].column, expected[i].column);
        EXPECT_EQ(counted[i].height, expected[i].height);
    }
}

// Each page laid out alone is as high as counted, and the pages together
// hold every character of the text once, in order.
TEST_P(PaginationAgrees, PagesLaidOutAloneHoldTheTextOnce)
{
    const std::vector<PrintPage> counted = pages();
    ASSERT_FALSE(counted.empty());
    std::vector<QString> printed(std::size_t(source.lineCount()));
    for (std::size_t i = 0; i < counted.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "page " << i + 1);
        const PrintPage *next = i + 1 < counted.size() ? &counted[i + 1] : nullptr;
        const auto document = pageDocument(source, lexer, *layout.layout, layout.formats, counted[i], next);
        EXPECT_EQ(document->documentLayout()->documentSize().height(), counted[i].height);
        int line = counted[i].line;
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next(), ++line) {
            ASSERT_LT(line, source.lineCount());
            printed[std::size_t(line)] += block.text();
        }
    }
    for (int line = 0; line < source.lineCount(); ++line)
        ASSERT_EQ(printed[std::size_t(line)], source.lineText(line)) << "line " << line;
}

TEST_P(PaginationAgrees, StoppedGivesNoPages)
{
    int asked = 0;
    EXPECT_TRUE(pages([&asked](int, int) { return ++asked > 0; }).empty());
    EXPECT_EQ(asked, 1);
}

// Counted a slice at a time, stopped at every other question (between
// lines and inside a long line alike), the count gives the same pages, and
// each page it holds while it goes on, but the last, is already the page
// printed: a preview shows them before the count ends.
TEST_P(PaginationAgrees, CountedInSlicesAsAtOnce)
{
    const std::vector<PrintPage> expected = layout.wholeTextPages(source);
    const SingleRowMeasure measure(layout.face, layout.formats, TabStops({4, 8}), &layout.device,
                                   layout.frame.body.width());
    PrintPagination pagination(source, lexer, *layout.layout, measure, layout.formats, layout.frame.body.height());
    bool pause = false;
    const PrintStop everyOther = [&pause](int, int) { return pause = !pause; };
    int slices = 0;
    const auto samePage = [](const PrintPage &a, const PrintPage &b) {
        return a.line == b.line && a.column == b.column && a.height == b.height;
    };
    while (!pagination.countOn(everyOther)) {
        ++slices;
        ASSERT_LT(slices, 100000) << "the count goes on";
        const std::vector<PrintPage> &sofar = pagination.pages();
        ASSERT_LE(sofar.size(), expected.size());
        for (std::size_t i = 0; i + 1 < sofar.size(); ++i)
            ASSERT_TRUE(samePage(sofar[i], expected[i])) << "page " << i + 1 << " after slice " << slices;
    }
    const std::vector<PrintPage> &counted = pagination.pages();
    ASSERT_EQ(counted.size(), expected.size());
    for (std::size_t i = 0; i < counted.size(); ++i)
        EXPECT_TRUE(samePage(counted[i], expected[i])) << "page " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(Printout, PaginationAgrees, ::testing::ValuesIn(paginationCases()),
                         [](const auto &info) {
                             return std::string(info.param.face.name) + "_" + info.param.text.name;
                         });

// A line measured without a layout takes one row of the height a layout
// gives it; the cases a measure must not miss are measured.
struct RowCase
{
    const char *name;
    QString line;
    bool measured; // the measure must find the height
};

struct SingleRowCase
{
    Face face;
    RowCase row;
};

std::vector<SingleRowCase> singleRowCases()
{
    const RowCase rows[] = {
        {"Empty", QString(), true},
        {"Markup", QStringLiteral("<p class=\"x\">Text &amp; <b>bold</b></p>"), true},
        {"Blanks", QStringLiteral("     "), true},
        {"Tabs", QStringLiteral("\t<td>\t1\t</td>\t"), true},
        {"Latin1", QStringLiteral("<p>caf\u00e9 \u00bfna\u00efve? \u00a9 \u00fe\u00df</p>"), true},
        {"CommentOnly", QStringLiteral("<!-- a comment -->"), true},
        {"NearlyFull", QString(), false},
        {"Wrapping", QString(), false},
        {"Greek", QStringLiteral("<p>\u03b1\u03b2\u03b3</p>"), false},
        {"SoftHyphen", QStringLiteral("soft\u00adhyphen"), false},
    };
    std::vector<SingleRowCase> cases;
    for (const Face &face : kFaces) {
        for (const RowCase &row : rows)
            cases.push_back({face, row});
    }
    return cases;
}

void PrintTo(const SingleRowCase &c, std::ostream *os)
{
    *os << c.face.name << "_" << c.row.name;
}

class SingleRow : public ::testing::TestWithParam<SingleRowCase>
{
};

TEST_P(SingleRow, MeasuredAsLaidOut)
{
    PrintLayoutCase layout(fontOf(GetParam().face));
    QString line = GetParam().row.line;
    // Lines that fill a row are made for the face's widths.
    const QString name = QString::fromLatin1(GetParam().row.name);
    if (name == QLatin1String("NearlyFull") || name == QLatin1String("Wrapping")) {
        const qreal width = layout.frame.body.width() * (name == QLatin1String("Wrapping") ? 1.5 : 0.995);
        const QFontMetricsF metrics(layout.face, &layout.device);
        while (metrics.horizontalAdvance(line + QStringLiteral("ab ")) < width)
            line += QStringLiteral("ab ");
    }
    std::vector<highlight::TokenRun> runs;
    highlight::lexLineRuns(*layout.parser, highlight::InitialLineState(*layout.parser),
                           reinterpret_cast<const char16_t *>(line.utf16()), int(line.size()), runs);
    const SingleRowMeasure measure(layout.face, layout.formats, TabStops({4, 8}), &layout.device,
                                   layout.frame.body.width());
    const std::optional<qreal> measured = measure.height(line, runs);

    auto document = layout.layout->newDocument();
    {
        PrintTextWriter writer(*document, layout.layout->blockFormat(), layout.formats);
        writer.addBlock(line, runs);
    }
    document->pageCount();
    const QTextLayout *rows = document->begin().layout();
    EXPECT_EQ(measured.has_value(), GetParam().row.measured);
    if (measured) {
        EXPECT_EQ(rows->lineCount(), 1);
        EXPECT_EQ(*measured, rows->lineAt(0).height());
    }
}

// Every line of the texts above that the measure takes is as high as its
// own layout makes it, whatever face stands in for the one asked for.
TEST_P(PaginationAgrees, EveryMeasuredLineAsHighAsLaidOut)
{
    const SingleRowMeasure measure(layout.face, layout.formats, TabStops({4, 8}), &layout.device,
                                   layout.frame.body.width());
    highlight::LineState state = highlight::InitialLineState(*layout.parser);
    std::vector<highlight::TokenRun> runs;
    for (int line = 0; line < source.lineCount(); ++line) {
        const QString text = source.lineText(line);
        const highlight::LineState begin = state;
        state = highlight::lexLineRuns(*layout.parser, begin, reinterpret_cast<const char16_t *>(text.utf16()),
                                       int(text.size()), runs);
        const std::optional<qreal> measured = measure.height(text, runs);
        if (!measured)
            continue;
        auto document = layout.layout->newDocument();
        {
            PrintTextWriter writer(*document, layout.layout->blockFormat(), layout.formats);
            writer.addBlock(text, runs);
        }
        document->pageCount();
        const QTextLayout *rows = document->begin().layout();
        ASSERT_EQ(rows->lineCount(), 1) << "line " << line;
        EXPECT_EQ(*measured, rows->lineAt(0).height()) << "line " << line << ": " << text.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Printout, SingleRow, ::testing::ValuesIn(singleRowCases()),
                         [](const auto &info) { return std::string(info.param.face.name) + "_" + info.param.row.name; });

} // namespace
