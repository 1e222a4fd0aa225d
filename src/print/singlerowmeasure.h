#pragma once
// The height of a line that surely takes one row, found from its fonts'
// measures without laying it out: most lines of a page are short, and
// shaping each of them only to learn it fits would cost the most of counting
// the pages. A line fits surely when every character is one each of its fonts
// has a glyph for (printable Latin-1, tabs) and the sum of their widths, with
// a margin for kerning, leaves room in the row. Its row is then as high as a
// laid-out row: the highest ascent and descent of its fonts and the leading
// the layout adds below them, rounded up.
// Anything else (long lines, other characters, a row nearly full) is left to
// the layout.
#include "editor/tabstops.h"
#include "highlight/lexline.h"
#include "print/printtextlayout.h"

#include <QStringView>
#include <array>
#include <optional>
#include <vector>

class QPaintDevice;

namespace qv {

class SingleRowMeasure
{
public:
    SingleRowMeasure(const QFont &font, const PrintFormats &formats, const TabStops &tabStops, QPaintDevice *device,
                     qreal width);

    // The row's height when text surely takes one row coloured by runs.
    std::optional<qreal> height(QStringView text, const std::vector<highlight::TokenRun> &runs) const;

private:
    // The measures of one font: a character's width, or a negative one for
    // a character it has no glyph for (or that may not take one).
    struct FontMeasures
    {
        std::array<float, 256> advance{};
        qreal ascent = 0;
        qreal descent = 0;
        qreal leading = 0;
    };
    FontMeasures measure(const QFont &font, QPaintDevice *device) const;
    const FontMeasures &fontOf(int token) const;
    // Adds the widths of text[from, to) in font to x; false at a character
    // only the layout can measure.
    bool advance(QStringView text, int from, int to, const FontMeasures &font, qreal &x) const;

    // The plain font first, then one per style index.
    std::vector<FontMeasures> m_fonts;
    TabStops m_tabStops;
    qreal m_blank = 0;
    qreal m_room = 0;
};

} // namespace qv
