#pragma once
// One property grid of the style assistant: the columns "Properties" and
// "Values", a row per property of a section of the CSS property library.
// Only value cells are selected and edited; each row edits its value with the
// editor its key chooses (a drop-down list of its words or of the screen
// fonts, an ellipsis button that runs a picker, or plain text), and every
// kind can also be typed into.
#include "assistants/csslibrary.h"
#include "assistants/generators/stylegen.h"

#include <QTableWidget>
#include <functional>

namespace qv::assistants {

class StylePropertyGrid : public QTableWidget
{
    Q_OBJECT
public:
    // Runs the picker of an ellipsis row; "" leaves the value as it is.
    using Picker = std::function<QString(CssValueEditor kind)>;

    StylePropertyGrid(const QString &gridName, const QString &section, QWidget *parent = nullptr);

    QString section() const { return m_section; }
    void setPicker(Picker picker) { m_picker = std::move(picker); }
    // The screen font names a "ctrl_font" row offers.
    void setFontNames(const QStringList &fonts) { m_fonts = fonts; }
    const QStringList &fontNames() const { return m_fonts; }

    // Fills the rows from the library: a missing section leaves the grid
    // empty and visible, an empty one hides it.
    void load(const CssPropertyLibrary &library);
    // The rows top to bottom, with the values as typed or picked.
    QList<StyleRow> rows() const;
    // Puts the values of the rows whose name matches, row by row.
    void setValues(const QList<StyleRow> &rows);

    CssValueEditorSetup editorOf(int row) const;
    // The ellipsis button of a row was pressed: the picked text, if any,
    // becomes the row's value.
    QString pickValue(int row);

signals:
    // A value cell was selected: its row's editor kind (`EditorKind` for the
    // ellipsis kinds).
    void valueEditorSetUp(qv::assistants::CssValueEditor kind);

private:
    void cellSelected(int row, int column);

    QString m_section;
    Picker m_picker;
    QStringList m_fonts;
    QList<CssValueEditorSetup> m_editors;
};

} // namespace qv::assistants
