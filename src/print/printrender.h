#pragma once
// A document as it is printed: its text in the editor's font with the
// highlighter's colours and styles, laid out on the printer's pages with a
// header line above and a footer line below the text. Long lines wrap; a page
// holds whole lines only, as many as fit, so no line is cut at the foot of a
// page or printed twice, whatever the font's line height. Header and footer
// texts may hold macros (printmacros.h).
#include "editor/tabstops.h"

#include <QDateTime>
#include <QFont>
#include <QRectF>
#include <QString>
#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QTextDocument;

namespace qv {

namespace highlight { class TCustomEasyParser; }
class EditorHighlighter;
class TEasyEdit;

class DocumentPrintout
{
public:
    // The text ("\n" line breaks), coloured by parser with the formats of
    // highlighter when both are given; tabs stop where tabStops says.
    DocumentPrintout(const QString &text, const QFont &font, const TabStops &tabStops, const QString &documentName,
                     highlight::TCustomEasyParser *parser = nullptr, const EditorHighlighter *highlighter = nullptr);
    // What the editor shows, as it is now.
    DocumentPrintout(const TEasyEdit &editor, const QString &documentName);
    ~DocumentPrintout();

    DocumentPrintout(const DocumentPrintout &) = delete;
    DocumentPrintout &operator=(const DocumentPrintout &) = delete;

    static QString defaultHeader() { return QStringLiteral("\\[file]"); }
    static QString defaultFooter() { return QStringLiteral("Page \\[page] of \\[pages]"); }
    void setHeader(const QString &header) { m_header = header; }
    void setFooter(const QString &footer) { m_footer = footer; }
    QString header() const { return m_header; }
    QString footer() const { return m_footer; }
    // The time the date and time macros show (default: when printing starts).
    void setPrintTime(const QDateTime &time) { m_printTime = time; }

    // The number of pages on printer's pages.
    int pageCount(QPrinter *printer);
    // Prints the pages the printer asks for (its page range, copies, collation
    // and page order); false when the printer could not be opened.
    bool print(QPrinter *printer);

    // The document with its formats (tests).
    const QTextDocument *document() const { return m_document.get(); }

private:
    void build(const QString &text, highlight::TCustomEasyParser *parser, const EditorHighlighter *highlighter);
    // Lays the text out for the device; returns the page count.
    int layoutFor(QPagedPaintDevice *device);
    // Splits the laid-out lines into pages of whole lines.
    void paginate();
    void paintPage(QPainter &painter, int page, int pages);

    std::unique_ptr<QTextDocument> m_document;
    QFont m_font;
    TabStops m_tabStops;
    QString m_name;
    QString m_header = defaultHeader();
    QString m_footer = defaultFooter();
    QDateTime m_printTime;
    // The page areas of the last layout, in device pixels.
    QRectF m_headerRect;
    QRectF m_bodyRect;
    QRectF m_footerRect;
    QFont m_deviceFont;
    // The stretch of the laid-out text on each page: from the top of its
    // first line to the bottom of its last, in layout coordinates.
    struct PageSpan
    {
        qreal top = 0;
        qreal bottom = 0;
    };
    std::vector<PageSpan> m_pages;
};

} // namespace qv
