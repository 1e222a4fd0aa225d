#pragma once
// A document as it is printed: its text in the editor's font with the
// highlighter's colours and styles, laid out on the printer's pages with a
// header line above and a footer line below the text. Long lines wrap; a page
// holds whole lines only, as many as fit, so no line is cut at the foot of a
// page or printed twice, whatever the font's line height. Header and footer
// texts may hold macros (printmacros.h).
//
// The text is read from its source's lines as each page needs it: counting
// the pages keeps a few numbers per page, and a page is laid out and painted
// on its own, so time goes with the text's length and memory with a page's.
#include "editor/tabstops.h"
#include "print/printdevicemetrics.h"
#include "print/printframe.h"
#include "print/printpagination.h"
#include "print/printtextlayout.h"

#include <QDateTime>
#include <QFont>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <vector>

class QPainter;
class QPrinter;
class QTextDocument;

namespace qv {

namespace highlight { class TCustomEasyParser; }
class EditorHighlighter;
class PrintLexer;
class SingleRowMeasure;
class TEasyEdit;
class TEasyEditSource;

class DocumentPrintout
{
public:
    // The text ("\n" line breaks), coloured by parser with the formats of
    // highlighter when both are given; tabs stop where tabStops says.
    DocumentPrintout(const QString &text, const QFont &font, const TabStops &tabStops, const QString &documentName,
                     highlight::TCustomEasyParser *parser = nullptr, const EditorHighlighter *highlighter = nullptr);
    // What the editor shows; the text is read from its source as it is when
    // printed (a change to it counts the pages again).
    DocumentPrintout(const TEasyEdit &editor, const QString &documentName);
    ~DocumentPrintout();

    DocumentPrintout(const DocumentPrintout &) = delete;
    DocumentPrintout &operator=(const DocumentPrintout &) = delete;

    static QString defaultHeader() { return QStringLiteral("\\[file]"); }
    static QString defaultFooter() { return QStringLiteral("Page \\[page] of \\[pages]"); }
    void setHeader(const QString &header) { m_header = header; }
    void setFooter(const QString &footer) { m_footer = footer; }
    QString header() const { return m_header; }
    QString documentName() const { return m_name; }
    QString footer() const { return m_footer; }
    // The time the date and time macros show (default: when printing
    // starts, or for a preview, when its pages were counted).
    void setPrintTime(const QDateTime &time) { m_printTime = time; }

    // The number of pages on printer's pages; 0 when stop stopped the count.
    // The count holds until the printer's page or the text changes.
    int pageCount(QPrinter *printer, const PrintStop &stop = {});

    // Counting a slice at a time, so that the first pages can be shown
    // while the rest are counted: startCount begins a count for printer
    // unless one for its page holds or goes on; countOn counts on until
    // stop says so, true once every page is counted (a count stopped so
    // goes on with the next call, here or through pageCount and print).
    void startCount(QPrinter *printer);
    bool countOn(const PrintStop &stop);
    bool counting() const { return m_counting != nullptr; }
    // The pages that can be painted: every page once counted, else the
    // whole pages counted so far.
    int pagesReady() const;
    // Prints the pages the printer asks for (its page range, copies,
    // collation and page order); false when the printer could not be
    // opened or failed, or stop stopped it (stopped() tells), in which case
    // the printer's job is given up and no part of a file it wrote is left.
    bool print(QPrinter *printer, const PrintStop &stop = {});
    bool stopped() const { return m_stopped; }

    // Paints page (from 1, at most pagesReady()) of the last count on
    // painter, whose device must have the resolution of the printer counted
    // for (a preview's picture of the page, scaled by the painter). While
    // the pages are still counted, a header or footer that shows their
    // number is left out.
    void paintPage(QPainter &painter, int page);

    // The first page's text as it is laid out for the printer of the last
    // count, or before a count, all of the text unlaid (tests).
    const QTextDocument *document();

private:
    void readFormats(highlight::TCustomEasyParser *parser, const EditorHighlighter *highlighter);
    void startCountFor(const QPaintDevice &device);
    // Counts the pages for device unless the count for it holds; false
    // when stop stopped it.
    bool countFor(const QPaintDevice &device, const PrintStop &stop);
    // The pages of the count going on, or of the last.
    const std::vector<PrintPage> &pages() const;
    std::unique_ptr<QTextDocument> documentOfPage(int page);
    void textChanged();

    std::unique_ptr<TEasyEditSource> m_ownSource;
    QPointer<const TEasyEditSource> m_source;
    QMetaObject::Connection m_watch;
    highlight::TCustomEasyParser *m_parser = nullptr;
    PrintFormats m_formats;
    std::unique_ptr<PrintLexer> m_lexer;
    QFont m_font;
    TabStops m_tabStops;
    QString m_name;
    QString m_header = defaultHeader();
    QString m_footer = defaultFooter();
    QDateTime m_printTime;
    QDateTime m_countTime;
    bool m_stopped = false;

    // The last count: the device it was for, its page areas, its layout
    // and its pages (none once the text changes), or while it goes on, the
    // pagination counting them.
    PrintDeviceMetrics m_device;
    PrintFrame m_frame;
    std::unique_ptr<PrintTextLayout> m_layout;
    std::unique_ptr<SingleRowMeasure> m_measure;
    std::unique_ptr<PrintPagination> m_counting;
    std::vector<PrintPage> m_pages;
    std::unique_ptr<QTextDocument> m_shownDocument;
};

} // namespace qv
