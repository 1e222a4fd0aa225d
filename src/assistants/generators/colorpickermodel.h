#pragma once
// What the "Color Picker" (TfrmColorDlg) knows between its controls: the
// current colour, its texts, the name chosen in the list, the status panels
// and the text OK hands back. The dialog forwards its events here and shows
// the results; nothing in here touches a widget.
#include "assistants/generators/colorpickercolors.h"
#include "assistants/generators/colorpickersettings.h"

#include <QString>
#include <array>
#include <functional>

namespace qv::assistants {

// "#" and red, green, blue as two upper-case hex digits each: "#FF8000".
QString colorHexText(TColor rgb);
// "rgb(255,128,0)": decimal, no blanks, no leading zeros.
QString colorRgbText(TColor rgb);

// The status bar `Stat`: three panels 150, 150 and 200 pixels wide.
inline constexpr std::array<int, 3> kColorStatusWidths{150, 150, 200};

class ColorPickerModel
{
public:
    // Turns a system colour into its RGB value (the dialog asks the palette);
    // RGB values come back as they are. Without one, system colours show as
    // white.
    using Resolver = std::function<TColor(TColor)>;

    // The state of a freshly built picker showing lastColor (read with
    // lastColorFromStored): texts formed with name lookup, the hexadecimal
    // style selected, so ResultText is the hex text. The dialog then applies
    // the stored `ColorOutput` with setOutputStyle.
    explicit ColorPickerModel(TColor lastColor, Resolver resolve = {});

    // An option button of "Output Style" was selected. The text of the
    // current colour is not formed again: the style applies to colours chosen
    // after it.
    void setOutputStyle(ColorOutputStyle style);
    ColorOutputStyle outputStyle() const { return m_style; }

    // A palette cell was chosen.
    void chooseCell(int column, int row);
    // The system colour dialog ("Browse") was confirmed with color.
    void chooseBrowsedColor(TColor color);
    // An entry of the named list was chosen: its text becomes the name (entry
    // 0 makes white current under the name "No Name").
    void chooseNamedEntry(int index);
    // "Cancel", Escape or the close box: no text goes back.
    void cancel();

    TColor currentColor() const { return m_color; }
    QString HexText() const { return m_hex; }
    QString RgbText() const { return m_rgb; }
    QString CurrentName() const { return m_name; }
    // The named list's selected entry.
    int nameIndex() const { return m_nameIndex; }
    // What `LastColor` gets at close.
    QString LastColorText() const { return m_lastColorText; }
    // What OK hands back; empty means nothing is inserted.
    QString ResultText() const { return m_result; }
    // Panels 0 to 2: "Hex: #...", "RGB: rgb(...)", "Name: ...".
    QString statusText(int panel) const;

private:
    void setCurrentColor(TColor color, bool nameLookup);

    Resolver m_resolve;
    ColorOutputStyle m_style = ColorOutputStyle::Hexadecimal;
    TColor m_color = highlight::clWhite;
    QString m_hex;
    QString m_rgb;
    QString m_name;
    int m_nameIndex = kNoNameEntry;
    QString m_lastColorText;
    QString m_result;
    std::array<QString, 3> m_status;
};

} // namespace qv::assistants
