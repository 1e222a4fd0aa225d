#pragma once
// "Basic Table Wizard": six pages over TableWizardOptions, with the painted
// row/column preview `TableGrid` and the pickers behind the "..." buttons
// (the image picker for the background image, the colour picker for the four
// colours). The text is BuildTableText's; Finish checks nothing.
#include "assistants/assistantdialog.h"
#include "assistants/generators/tablegen.h"

class QComboBox;
class QLineEdit;
class QSpinBox;

namespace qv::assistants {

// The preview: the grid of the chosen rows and columns, disabled, taking no
// input; every cell a grey rectangle filled with the window colour.
class TableGridView : public QWidget
{
public:
    explicit TableGridView(QWidget *parent = nullptr);

    void setCounts(int rows, int cols);
    const TableGridPreview &preview() const { return m_preview; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TableGridPreview m_preview = tableGridPreview(1, 1);
};

class TfrmTablesWiz : public AssistantDialog
{
    Q_OBJECT
public:
    explicit TfrmTablesWiz(const AssistantContext &context);

    void setOptions(const TableWizardOptions &options);
    TableWizardOptions options() const;

private:
    QWidget *introPage();
    QWidget *sizePage();
    QWidget *alignmentPage();
    QWidget *backgroundPage();
    QWidget *borderPage();
    QWidget *cellPage();
    // A text field with a "..." button that runs pick and puts a non-empty
    // answer into the field.
    QWidget *pickerField(const char *editName, const char *buttonName, QLineEdit **edit,
                         QString (TfrmTablesWiz::*pick)());
    QString pickImage();
    QString pickColor();
    void UpDownClick();

    QSpinBox *m_rows;
    QSpinBox *m_cols;
    TableGridView *m_grid;
    QComboBox *m_align;
    QLineEdit *m_width;
    QLineEdit *m_height;
    QLineEdit *m_padding;
    QLineEdit *m_spacing;
    QLineEdit *m_backImage;
    QLineEdit *m_backColor;
    QLineEdit *m_border;
    QLineEdit *m_borderColor;
    QLineEdit *m_lightColor;
    QLineEdit *m_darkColor;
    QComboBox *m_horz;
    QComboBox *m_vert;
};

} // namespace qv::assistants
