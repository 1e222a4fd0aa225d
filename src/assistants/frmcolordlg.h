#pragma once
// "Color Picker": the web-safe palette `Grid`, the named list `NameBox`, the
// system colour dialog behind "Browse", the three output styles, the example
// panel `PExample` and the status bar `Stat`. ColorPickerModel holds the
// state; this dialog forwards its controls' events there and shows the
// results. `LastColor`, `CustomColors` and `ColorOutput` are written at every
// close: OK, Cancel, Escape or the close box.
#include "assistants/assistantdialog.h"
#include "assistants/generators/colorpickermodel.h"

#include <QColor>
#include <array>

class QComboBox;
class QLabel;
class QRadioButton;
class QTableWidget;
class QWidget;

namespace qv {
class TReg;
}

namespace qv::assistants {

class TfrmColorDlg : public AssistantDialog
{
    Q_OBJECT
public:
    TfrmColorDlg(const AssistantContext &context, TReg &settings);

    const ColorPickerModel &model() const { return m_model; }

    // Every close ends here; the settings are written first.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FillNamedColors();
    void GridSelectCell(int row, int column);
    void BrowseClick();
    void NameBoxChange(int index);
    void OutputStyleClick(ColorOutputStyle style);
    void showCurrentColor();
    void SaveColorSettings();

    TReg &m_settings;
    ColorPickerModel m_model;
    // Written back unchanged unless the colour dialog ran.
    QString m_storedCustomColors;
    bool m_browsed = false;
    // The colour dialog starts at the colour it gave last, not at the
    // current colour.
    QColor m_browseColor = Qt::black;
    bool m_centred = false;

    QTableWidget *m_grid;
    QComboBox *m_nameBox;
    QWidget *m_example;
    std::array<QRadioButton *, 3> m_styleButtons{};
    std::array<QLabel *, 3> m_panels{};
};

// PickColor of the file services: runs the picker owned by owner (or by the
// modal dialog that asked) and gives its text, "" when cancelled.
QString runColorPicker(QWidget *owner, TReg &settings, AssistantFiles *files);

} // namespace qv::assistants
