#pragma once
// How a printout's text is laid out on a device: in the editor's font and
// the highlighter's formats, wrapped at word boundaries (anywhere in a word
// longer than a row), tabs at the editor's stops, rows as wide as the page's
// text area. A line, or a piece of a long one, is a block of a QTextDocument.
// Counting the pages and painting them both lay text out through here, so
// the rows counted are the rows printed.
#include "editor/tabstops.h"
#include "highlight/lexline.h"

#include <QFont>
#include <QStringView>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextOption>
#include <memory>
#include <vector>

class QPaintDevice;
class QTextDocument;

namespace qv {

// The character format of each style index; other indexes print plain.
using PrintFormats = std::vector<QTextCharFormat>;

class PrintTextLayout
{
public:
    // device measures the text (it must outlive this); width: a row's, in
    // its pixels.
    PrintTextLayout(const QFont &font, const TabStops &tabStops, QPaintDevice *device, qreal width);

    // An empty document set up so, laid out as text goes in.
    std::unique_ptr<QTextDocument> newDocument() const;
    const QTextBlockFormat &blockFormat() const { return m_blockFormat; }
    qreal width() const { return m_width; }

private:
    QFont m_font;
    QPaintDevice *m_device;
    qreal m_width;
    QTextOption m_option;
    QTextBlockFormat m_blockFormat;
};

// Adds blocks of coloured text to a document of a PrintTextLayout, as one
// edit: the document lays them out once, when the writer is done.
class PrintTextWriter
{
public:
    // Each block takes blockFormat (a layout's, with its tab stops).
    PrintTextWriter(QTextDocument &document, const QTextBlockFormat &blockFormat, const PrintFormats &formats);
    ~PrintTextWriter();
    PrintTextWriter(const PrintTextWriter &) = delete;
    PrintTextWriter &operator=(const PrintTextWriter &) = delete;

    // A block of text coloured by runs, whose columns count from
    // runsOrigin (runs outside the text are cut off).
    void addBlock(QStringView text, const std::vector<highlight::TokenRun> &runs, int runsOrigin = 0);
    int blockCount() const { return m_blocks; }

private:
    QTextCursor m_cursor;
    const QTextBlockFormat m_blockFormat;
    const PrintFormats &m_formats;
    const QTextCharFormat m_plain;
    int m_blocks = 0;
};

} // namespace qv
