#include "print/singlerowmeasure.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// The widths summed may fall short of the shaped row by kerning and
// hinting; a line within this much of the row's end is laid out.
constexpr qreal WidthMargin = 0.02;

// Characters whose glyph is their own: no control, no soft hyphen, nothing
// that joins or breaks otherwise than a letter.
bool plainLatin1(char16_t c)
{
    return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF && c != 0xAD);
}

} // namespace

SingleRowMeasure::SingleRowMeasure(const QFont &font, const PrintFormats &formats, const TabStops &tabStops,
                                   QPaintDevice *device, qreal width)
    : m_tabStops(tabStops)
{
    m_fonts.push_back(measure(font, device));
    for (const QTextCharFormat &format : formats)
        m_fonts.push_back(measure(format.font().resolve(font), device));
    m_blank = QFontMetricsF(font, device).horizontalAdvance(QLatin1Char(' '));
    // The widest character may end the row, and a tab can carry past the
    // sum by up to a blank when the stops are rounded.
    float widest = 0;
    for (const FontMeasures &measures : m_fonts)
        widest = std::max(widest, *std::max_element(measures.advance.begin(), measures.advance.end()));
    m_room = (width - widest - m_blank) / (1 + WidthMargin);
}

SingleRowMeasure::FontMeasures SingleRowMeasure::measure(const QFont &font, QPaintDevice *device) const
{
    const QFontMetricsF metrics(font, device);
    FontMeasures measures;
    measures.ascent = metrics.ascent();
    measures.descent = metrics.descent();
    measures.leading = metrics.leading();
    for (char16_t c = 0; c < 256; ++c) {
        const QChar ch(c);
        measures.advance[c] = plainLatin1(c) && metrics.inFont(ch) ? float(metrics.horizontalAdvance(ch)) : -1.0f;
    }
    return measures;
}

const SingleRowMeasure::FontMeasures &SingleRowMeasure::fontOf(int token) const
{
    return token >= 0 && std::size_t(token) + 1 < m_fonts.size() ? m_fonts[std::size_t(token) + 1] : m_fonts.front();
}

bool SingleRowMeasure::advance(QStringView text, int from, int to, const FontMeasures &font, qreal &x) const
{
    for (int i = from; i < to; ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\t') {
            // To the stop after the column x reaches at most.
            x = m_blank * m_tabStops.nextStop(int(std::ceil(x / m_blank)));
            continue;
        }
        if (c > 0xFF || font.advance[c] < 0)
            return false;
        x += font.advance[c];
    }
    return x <= m_room;
}

std::optional<qreal> SingleRowMeasure::height(QStringView text, const std::vector<highlight::TokenRun> &runs) const
{
    const int length = int(text.size());
    // An empty line is a row of the plain font.
    qreal ascent = length == 0 ? m_fonts.front().ascent : 0;
    qreal descent = length == 0 ? m_fonts.front().descent : 0;
    // The layout puts a face's leading (when it has one) under the row: the
    // row reaches the lowest of each font's ascent plus leading.
    qreal leadingTop = length == 0 ? m_fonts.front().ascent + m_fonts.front().leading : 0;
    qreal x = 0;
    const auto span = [&](int from, int to, const FontMeasures &font) {
        if (to <= from)
            return true;
        ascent = std::max(ascent, font.ascent);
        descent = std::max(descent, font.descent);
        leadingTop = std::max(leadingTop, font.ascent + font.leading);
        return advance(text, from, to, font, x);
    };
    int done = 0;
    for (const highlight::TokenRun &run : runs) {
        const int start = std::clamp(run.Start, done, length);
        const int end = std::clamp(run.Start + run.Length, start, length);
        if (!span(done, start, m_fonts.front()) || !span(start, end, fontOf(run.Token)))
            return std::nullopt;
        done = end;
    }
    if (!span(done, length, m_fonts.front()))
        return std::nullopt;
    return std::ceil(ascent + descent + std::max<qreal>(0, leadingTop - ascent));
}

} // namespace qv
