#pragma once
// A drop-down of colours for the highlighting styles: every colour the class
// library names (the sixteen basic and four extra RGB colours, the system
// colours and "None"), each with a swatch, then "Custom...", which asks the
// colour dialog. A colour without a name is listed as "#rrggbb" once chosen
// or shown. colorChanged is raised only for the user's choices, never by
// setColor.
#include "highlight/easycolors.h"

#include <QComboBox>

namespace qv {

class TEasyColorBox : public QComboBox
{
    Q_OBJECT
public:
    explicit TEasyColorBox(QWidget *parent = nullptr);

    highlight::TColor color() const { return m_color; }
    // Selects the colour's entry, adding one for a colour without a name.
    void setColor(highlight::TColor color);
    // The entry of a colour; -1 when it has none.
    int indexOfColor(highlight::TColor color) const;

signals:
    void colorChanged(qv::highlight::TColor color);

private:
    void entryChosen(int index);
    int customEntry() const { return count() - 1; }
    int addColorEntry(highlight::TColor color, const QString &caption);

    highlight::TColor m_color = highlight::clBlack;
};

} // namespace qv
