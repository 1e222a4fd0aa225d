/*
 * Reads and writes the colour picker's three stored settings, falling back to white or the
 * hexadecimal style whenever stored text or numbers cannot be used. The last colour goes through
 * the highlight library's colour text. The output style is the enum's number, checked against the
 * caption count. The custom colours are "key=hex" lines, parsed key by key and written back as
 * sixteen CRLF-ended lines.
 */
#include "assistants/generators/colorpickersettings.h"

#include "assistants/generators/outputstyle.h"

#include <QRegularExpression>

namespace qv::assistants {

namespace {

QString customColorKey(int index)
{
    // Adding the index to 'A' gives the key letter: index 0 gives "ColorA", 15 gives "ColorP".
    return QStringLiteral("Color") + QChar(u'A' + index);
}

} // namespace

const QStringList &colorOutputCaptions()
{
    static const QStringList captions{QStringLiteral("Hexidecimal Color"), QStringLiteral("RGB Color"),
                                      QStringLiteral("Named Color")};
    return captions;
}

TColor lastColorFromStored(const QString &stored)
{
    TColor color = highlight::clWhite;
    if (!highlight::StringToColor(stored.toStdString(), color))
        return highlight::clWhite;
    // Text such as "clNone" parses but is neither an RGB nor a system colour, so it also gives
    // white.
    if (!highlight::isRgbColor(color) && !highlight::isSystemColor(color))
        return highlight::clWhite;
    return color;
}

QString lastColorToStored(TColor color)
{
    return QString::fromStdString(highlight::ColorToString(color));
}

ColorOutputStyle colorOutputFromStored(int stored)
{
    // The caption count is the upper bound, so -1 or 3 both give Hexadecimal.
    return stored >= 0 && stored < colorOutputCaptions().size() ? ColorOutputStyle(stored)
                                                                 : ColorOutputStyle::Hexadecimal;
}

int colorOutputToStored(ColorOutputStyle style)
{
    return static_cast<int>(style);
}

CustomColors customColorsFromStored(const QString &stored)
{
    CustomColors colors;
    colors.fill(highlight::clWhite);
    // Any of CRLF, LF or CR separates lines.
    const QStringList lines = stored.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    for (int i = 0; i < kCustomColorCount; ++i) {
        const QString prefix = customColorKey(i) + QLatin1Char('=');
        for (const QString &line : lines) {
            // Keys match in any case, so "colora=" counts too. The break means only the first line
            // for a key is read, even when its value is bad.
            if (!line.startsWith(prefix, Qt::CaseInsensitive))
                continue;
            bool ok = false;
            const uint value = line.mid(prefix.size()).trimmed().toUInt(&ok, 16);
            // Non-hex text or a value above 0xFFFFFF leaves white; "ColorB=1000000" stays white.
            if (ok && value <= 0xFFFFFFu)
                colors[i] = TColor(value);
            break;
        }
    }
    return colors;
}

QString customColorsToStored(const CustomColors &colors)
{
    QString text;
    for (int i = 0; i < kCustomColorCount; ++i) {
        // The mask keeps the low 24 bits and the value is padded to six digits: 0xFF becomes
        // "0000FF".
        text += customColorKey(i) + QLatin1Char('=')
                + QStringLiteral("%1").arg(uint(colors[i]) & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper() + kCrlf;
    }
    return text;
}

} // namespace qv::assistants
