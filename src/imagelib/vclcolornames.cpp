#include "imagelib/vclcolornames.h"

#include <array>

namespace qv::imagelib {

namespace {

struct FixedColor
{
    const char *name;
    QRgb rgb;
};

constexpr std::array<FixedColor, 20> fixedColors{{
    {"clBlack", 0x000000}, {"clMaroon", 0x800000}, {"clGreen", 0x008000}, {"clOlive", 0x808000},
    {"clNavy", 0x000080}, {"clPurple", 0x800080}, {"clTeal", 0x008080}, {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0}, {"clRed", 0xFF0000}, {"clLime", 0x00FF00}, {"clYellow", 0xFFFF00},
    {"clBlue", 0x0000FF}, {"clFuchsia", 0xFF00FF}, {"clAqua", 0x00FFFF}, {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xA6CAF0}, {"clCream", 0xFFFBF0}, {"clMedGray", 0xA0A0A4},
}};

struct SystemColor
{
    const char *name;
    QPalette::ColorRole role;
    QPalette::ColorGroup group;
};

constexpr std::array<SystemColor, 11> systemColors{{
    {"clBtnFace", QPalette::Button, QPalette::Active},
    {"clBtnText", QPalette::ButtonText, QPalette::Active},
    {"clBtnShadow", QPalette::Dark, QPalette::Active},
    {"clBtnHighlight", QPalette::Light, QPalette::Active},
    {"clWindow", QPalette::Base, QPalette::Active},
    {"clWindowText", QPalette::Text, QPalette::Active},
    {"clHighlight", QPalette::Highlight, QPalette::Active},
    {"clHighlightText", QPalette::HighlightedText, QPalette::Active},
    {"clInfoBk", QPalette::ToolTipBase, QPalette::Active},
    {"clInfoText", QPalette::ToolTipText, QPalette::Active},
    {"clGrayText", QPalette::Text, QPalette::Disabled},
}};

} // namespace

QColor colorFromVclName(const QString &name, const QPalette &palette, const QColor &fallback)
{
    const QString trimmed = name.trimmed();
    for (const FixedColor &c : fixedColors) {
        if (trimmed.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
            return QColor::fromRgb(c.rgb);
    }
    for (const SystemColor &c : systemColors) {
        if (trimmed.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
            return palette.color(c.group, c.role);
    }
    // Numbers are 0x00BBGGRR, in hexadecimal after "$" or in decimal.
    bool ok = false;
    const qlonglong value = trimmed.startsWith(QLatin1Char('$')) ? trimmed.mid(1).toLongLong(&ok, 16)
                                                                 : trimmed.toLongLong(&ok, 10);
    if (!ok || value < 0 || value > 0xFFFFFF)
        return fallback;
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

QString vclNameOfColor(const QColor &color)
{
    const QRgb rgb = color.rgb() & 0xFFFFFF;
    for (const FixedColor &c : fixedColors) {
        if (c.rgb == rgb)
            return QLatin1String(c.name);
    }
    const uint bgr = uint(color.blue()) << 16 | uint(color.green()) << 8 | uint(color.red());
    return QStringLiteral("$%1").arg(bgr, 8, 16, QLatin1Char('0')).toUpper();
}

} // namespace qv::imagelib
