#pragma once
// A printout's layout set up by hand for a test: a PDF printer's page, a
// face, formats that make the lexer's tokens bold, italic or coloured, and
// the whole-text pagination the printout's pages must agree with: every
// line in one document, the pages cut between its rows.
#include "highlight/builtinscripts.h"
#include "highlight/lexline.h"
#include "print/printdevicemetrics.h"
#include "print/printframe.h"
#include "print/printpagination.h"
#include "print/printtextlayout.h"
#include "text/easyeditsource.h"
#include "pdftools.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <memory>
#include <vector>

namespace qv::testing {

// Bold, italic and coloured tokens in turn, by style index.
inline PrintFormats mixedFormats(int count)
{
    PrintFormats formats;
    for (int token = 0; token < count; ++token) {
        QTextCharFormat format;
        switch (token % 3) {
        case 0:
            format.setFontWeight(QFont::Bold);
            break;
        case 1:
            format.setFontItalic(true);
            break;
        default:
            format.setForeground(QColor(0, 0, 160));
            break;
        }
        formats.push_back(format);
    }
    return formats;
}

struct PrintLayoutCase
{
    explicit PrintLayoutCase(const QFont &font, const TabStops &tabStops = TabStops({4, 8}))
        : printer(QPrinter::HighResolution), face(font)
    {
        setUpPdfPrinter(printer, dir.filePath(QStringLiteral("out.pdf")));
        device = PrintDeviceMetrics(printer);
        frame = PrintFrame::of(face, &device);
        layout = std::make_unique<PrintTextLayout>(face, tabStops, &device, frame.body.width());
        formats = mixedFormats(parser->GetStyleCount());
    }

    // The pages as the whole text laid out in one document gives them.
    std::vector<PrintPage> wholeTextPages(const TEasyEditSource &source) const
    {
        auto document = layout->newDocument();
        std::vector<highlight::LinePoint> begins;
        {
            PrintTextWriter writer(*document, layout->blockFormat(), formats);
            highlight::LineState state = highlight::InitialLineState(*parser);
            std::vector<highlight::TokenRun> runs;
            for (int line = 0; line < source.lineCount(); ++line) {
                const QString text = source.lineText(line);
                begins.push_back({0, state});
                state = highlight::lexLineRuns(*parser, state, reinterpret_cast<const char16_t *>(text.utf16()),
                                               int(text.size()), runs);
                writer.addBlock(text, runs);
            }
        }
        document->pageCount();
        std::vector<PrintPage> pages;
        const qreal room = frame.body.height();
        int line = 0;
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next(), ++line) {
            const QTextLayout *rows = block.layout();
            for (int i = 0; i < rows->lineCount(); ++i) {
                const qreal height = rows->lineAt(i).height();
                if (!pages.empty() && pages.back().height + height <= room)
                    pages.back().height += height;
                else
                    pages.push_back(PrintPage{line, rows->lineAt(i).textStart(), begins[std::size_t(line)], height});
            }
        }
        return pages;
    }

    QTemporaryDir dir;
    QPrinter printer;
    QFont face;
    PrintDeviceMetrics device;
    PrintFrame frame;
    std::unique_ptr<PrintTextLayout> layout;
    std::unique_ptr<highlight::TCustomEasyParser> parser = highlight::CreateHtmlParser();
    PrintFormats formats;
};

} // namespace qv::testing
