// Printing a generated page of N lines, each run in its own process so that
// its peak memory is its own:
//   print_bench preview <lines>    Print Preview through the print command:
//                                  time until the first page is painted,
//                                  then until every page is counted, and
//                                  the page count
//   print_bench pdf <lines>        the printout of every page into a PDF
//   print_bench refpreview <lines> the reference preview: QPrintPreviewWidget
//                                  over QTextDocument::print of plain text
//   print_bench refpdf <lines>     the reference PDF: QTextDocument::print of
//                                  the plain text
//   print_bench dump <lines>       the floor: each line drawn with
//                                  QPainter::drawText, a page every so many
// Each prints one line: what, lines, milliseconds, pages, and the peak memory
// above what the process held with the text loaded (MiB).
#include "editor/easyedit.h"
#include "highlight/builtinscripts.h"
#include "print/documentprinting.h"
#include "print/frmprintpreview.h"
#include "print/printrender.h"
#include "text/easyeditsource.h"
#include "procstatus.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QGraphicsView>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <cstdio>
#include <cstring>

using namespace qv;

namespace {

// Numbered lines of markup, every seventh long enough to wrap on A4.
QString page(int lines)
{
    QString text;
    text.reserve(qsizetype(lines) * 90);
    for (int i = 1; i <= lines; ++i) {
        text += QStringLiteral("<div class=\"r%1\"><a href=\"p%2.html\">Item %2</a> &amp; <b>bold</b> text</div>")
                    .arg(i % 7)
                    .arg(i);
        if (i % 7 == 0)
            text += QStringLiteral(" <!-- a comment long enough to carry the line on past the end of a row -->");
        text += QLatin1Char('\n');
    }
    return text;
}

class Documents : public PrintableDocumentHost
{
public:
    TEasyEdit *CurrentEditor() override { return &editor; }
    QString CurrentDocumentName() override { return QStringLiteral("/site/bench.html"); }
    QWidget *dialogParent() override { return nullptr; }
    TEasyEdit editor;
};

void setUpPdf(QPrinter &printer, const QString &file)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
}

void report(const char *what, int lines, qint64 ms, int pages, long baseKiB)
{
    std::printf("%-11s %7d lines %8lld ms %6d pages %7.1f MiB\n", what, lines, ms, pages,
                (qvbench::peakKiB() - baseKiB) / 1024.0);
}

int preview(int lines)
{
    auto parser = highlight::CreateHtmlParser();
    Documents documents;
    documents.editor.setParser(parser.get());
    documents.editor.source()->setText(page(lines));
    DocumentPrinting printing(documents);
    qvbench::resetPeak();
    const long base = qvbench::rssKiB();
    QElapsedTimer clock;
    qint64 firstPage = -1;
    qint64 counted = -1;
    int pages = 0;
    // Asked until the preview runs on its own with its first page (a
    // progress window may show before), then until its pages are counted.
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *window = qobject_cast<TfrmPrintPreview *>(QApplication::activeModalWidget());
        if (!window || window->PageCount() == 0)
            return;
        if (firstPage < 0) {
            // The first page is painted when the view is.
            window->findChild<QGraphicsView *>()->viewport()->grab();
            firstPage = clock.elapsed();
        }
        if (window->Counting())
            return;
        poll.stop();
        counted = clock.elapsed();
        pages = window->PageCount();
        window->reject();
    });
    poll.start();
    clock.start();
    printing.ActionPrintPreviewExecute();
    report("preview", lines, firstPage, pages, base);
    report("counted", lines, counted, pages, base);
    return 0;
}

// A PDF of the page's lines, timed and measured from when the text is ready.
struct PdfRun
{
    explicit PdfRun(int lines) : text(page(lines)), printer(QPrinter::HighResolution)
    {
        setUpPdf(printer, dir.filePath(QStringLiteral("out.pdf")));
    }
    void start()
    {
        qvbench::resetPeak();
        base = qvbench::rssKiB();
        clock.start();
    }

    QString text;
    QTemporaryDir dir;
    QPrinter printer;
    long base = 0;
    QElapsedTimer clock;
};

// The reference document: the same text, plain, in the editor's face.
std::unique_ptr<QTextDocument> plainDocument(const QString &text)
{
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(TEasyEdit().font());
    document->setPlainText(text);
    return document;
}

int pdf(int lines)
{
    PdfRun run(lines);
    auto parser = highlight::CreateHtmlParser();
    TEasyEdit editor;
    editor.setParser(parser.get());
    editor.source()->setText(run.text);
    run.start();
    DocumentPrintout printout(editor, QStringLiteral("/site/bench.html"));
    printout.print(&run.printer);
    const qint64 ms = run.clock.elapsed();
    report("pdf", lines, ms, printout.pageCount(&run.printer), run.base);
    return 0;
}

int refPdf(int lines)
{
    PdfRun run(lines);
    run.start();
    auto document = plainDocument(run.text);
    // Paginated for the printer, so that it prints as it counts its pages.
    document->documentLayout()->setPaintDevice(&run.printer);
    document->setPageSize(run.printer.pageRect(QPrinter::DevicePixel).size());
    document->print(&run.printer);
    report("refpdf", lines, run.clock.elapsed(), document->pageCount(), run.base);
    return 0;
}

int refPreview(int lines)
{
    PdfRun run(lines);
    run.printer.setOutputFileName(QString());
    run.start();
    auto document = plainDocument(run.text);
    QPrintPreviewWidget preview(&run.printer);
    QObject::connect(&preview, &QPrintPreviewWidget::paintRequested, [&](QPrinter *target) { document->print(target); });
    preview.resize(800, 1000);
    preview.show();
    preview.updatePreview();
    preview.findChild<QGraphicsView *>()->viewport()->grab();
    report("refpreview", lines, run.clock.elapsed(), preview.pageCount(), run.base);
    return 0;
}

int dump(int lines)
{
    PdfRun run(lines);
    run.start();
    QPainter painter(&run.printer);
    painter.setFont(TEasyEdit().font());
    const qreal step = QFontMetricsF(painter.font(), &run.printer).lineSpacing();
    const int perPage = qMax(1, int(run.printer.height() / step));
    int pages = 1;
    int row = 0;
    for (QStringView line : QStringView(run.text).split(QLatin1Char('\n'))) {
        if (row == perPage) {
            run.printer.newPage();
            ++pages;
            row = 0;
        }
        painter.drawText(QPointF(0, ++row * step), line.toString());
    }
    painter.end();
    report("dump", lines, run.clock.elapsed(), pages, run.base);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: print_bench preview|pdf|refpreview|refpdf|dump <lines>\n");
        return 2;
    }
    const int lines = std::atoi(argv[2]);
    const char *mode = argv[1];
    if (!std::strcmp(mode, "preview"))
        return preview(lines);
    if (!std::strcmp(mode, "pdf"))
        return pdf(lines);
    if (!std::strcmp(mode, "refpreview"))
        return refPreview(lines);
    if (!std::strcmp(mode, "refpdf"))
        return refPdf(lines);
    if (!std::strcmp(mode, "dump"))
        return dump(lines);
    std::fprintf(stderr, "unknown mode %s\n", mode);
    return 2;
}
