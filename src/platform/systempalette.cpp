/*
 * Maps a stored system colour index to a Qt palette role and reads that role's colour from the
 * palette the caller passes in.
 */
#include "platform/systempalette.h"

namespace qv {

namespace {

// An index with no role of its own, negative or unknown ones included, falls to Window: index 15
// gives Button, while index 4 gives the window colour.
QPalette::ColorRole roleOfSystemColor(int index)
{
    switch (index) {
    case 5: return QPalette::Base;              // clWindow
    case 8: return QPalette::Text;              // clWindowText
    case 13: return QPalette::Highlight;        // clHighlight
    case 14: return QPalette::HighlightedText;  // clHighlightText
    case 15: return QPalette::Button;           // clBtnFace
    case 16: return QPalette::Mid;              // clBtnShadow
    case 17: return QPalette::PlaceholderText;  // clGrayText
    case 18: return QPalette::ButtonText;       // clBtnText
    case 20: return QPalette::Light;            // clBtnHighlight
    case 21: return QPalette::Shadow;           // cl3DDkShadow
    case 22: return QPalette::Midlight;         // cl3DLight
    case 23: return QPalette::ToolTipText;      // clInfoText
    case 24: return QPalette::ToolTipBase;      // clInfoBk
    // These three indices share WindowText, so their stored colours all paint alike.
    case 7: case 9: case 19: return QPalette::WindowText; // menu and caption texts
    default: return QPalette::Window;
    }
}

} // namespace

QColor systemPaletteColor(int index, const QPalette &palette)
{
    return palette.color(roleOfSystemColor(index));
}

} // namespace qv
