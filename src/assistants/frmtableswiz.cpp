/*
 * Builds the basic table wizard as six pages added in order: introduction, size, alignment,
 * background, border and cells. On the size page two read-only spin boxes feed a TableGridView
 * that draws the rows and columns; each count change goes through UpDownClick into the view's
 * preview, and options reads the counts back from that preview. Fields with a "..." button come
 * from pickerField, which ties the button to pickImage or pickColor and writes only a non-empty
 * answer. setOptions and options map every field to TableWizardOptions and back.
 */
#include "assistants/frmtableswiz.h"

#include "assistants/assistantfiles.h"
#include "assistants/generators/imagegen.h"
#include "assistants/wizardpage.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace qv::assistants {

namespace {

// A read-only count with its up-down arrows: the arrows (and the arrow keys)
// change it, typing does not.
QSpinBox *newUpDown(QWidget *parent, const char *name)
{
    auto *upDown = new QSpinBox(parent);
    upDown->setObjectName(QLatin1String(name));
    // Both counts, set or stepped, stay inside kTableMinCount..kTableMaxCount.
    upDown->setRange(kTableMinCount, kTableMaxCount);
    // The spin box's own line edit is made read-only; if none is found, the count stays typeable.
    if (auto *text = upDown->findChild<QLineEdit *>())
        text->setReadOnly(true);
    return upDown;
}

void selectEntry(QComboBox *combo, const QString &entry)
{
    // An empty entry, or one findText does not find, leaves no entry chosen (-1), so options reads
    // it back as empty text.
    combo->setCurrentIndex(entry.isEmpty() ? -1 : combo->findText(entry));
}

} // namespace

TableGridView::TableGridView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TableGrid"));
    setFixedSize(kTableGridWidth, kTableGridHeight);
    // Disabled so the view takes no input: it only shows the counts.
    setEnabled(false);
}

void TableGridView::setCounts(int rows, int cols)
{
    // The preview is recomputed from the counts and a repaint is queued.
    m_preview = tableGridPreview(rows, cols);
    update();
}

void TableGridView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The Active group is named because the view is disabled, and its own group would paint in the
    // disabled colours.
    const QColor window = palette().color(QPalette::Active, QPalette::Base);
    painter.fillRect(rect(), window);
    painter.setPen(QPen(Qt::gray, 1, Qt::SolidLine));
    painter.setBrush(window);
    for (int r = 0; r < m_preview.Rows; ++r)
        for (int c = 0; c < m_preview.Cols; ++c)
            painter.drawRect(m_preview.cellRect(r, c).adjusted(0, 0, -1, -1));
}

TfrmTablesWiz::TfrmTablesWiz(const AssistantContext &context)
    : AssistantDialog(context, QStringLiteral("Basic Table Wizard"), QStringLiteral("root/tablewiz.html"))
{
    setObjectName(QStringLiteral("frmTablesWiz"));
    addPage(introPage());
    addPage(sizePage());
    addPage(alignmentPage());
    addPage(backgroundPage());
    addPage(borderPage());
    addPage(cellPage());
    // Comes after all pages exist, since setOptions writes a field on each of them.
    setOptions(TableWizardOptions{});
}

QWidget *TfrmTablesWiz::introPage()
{
    return WizardPage::ofTexts(
        {QStringLiteral("This Wizard will help you create and insert a table into your document. Please fill in all "
                        "fields or accept the defaults."),
         QStringLiteral("This table will be inserted at the current cursor position in the editor. Please make sure "
                        "the cursor is positioned where you want the table inserted.")});
}

QWidget *TfrmTablesWiz::sizePage()
{
    auto *page = new WizardPage;
    page->addText(QStringLiteral("Please select the number of rows and columns you would like in your table using the "
                                 "up-down buttons."));
    m_rows = newUpDown(page, "UpDownRows");
    m_cols = newUpDown(page, "UpDownCols");
    auto *counts = new QHBoxLayout;
    auto *rows = new QFormLayout;
    rows->addRow(QStringLiteral("Rows:"), m_rows);
    auto *cols = new QFormLayout;
    cols->addRow(QStringLiteral("Columns:"), m_cols);
    counts->addLayout(rows);
    counts->addLayout(cols);
    counts->addStretch(1);
    page->pageLayout()->addLayout(counts);
    m_grid = new TableGridView(page);
    page->addWidget(m_grid);
    page->endWith(kClickNextText);
    // setOptions blocks these while it sets both counts and then calls UpDownClick once.
    connect(m_rows, &QSpinBox::valueChanged, this, &TfrmTablesWiz::UpDownClick);
    connect(m_cols, &QSpinBox::valueChanged, this, &TfrmTablesWiz::UpDownClick);
    return page;
}

QWidget *TfrmTablesWiz::alignmentPage()
{
    auto *page = new WizardPage;
    page->addText(QStringLiteral("Select or add alignment and size properties to your table. Properties left blank "
                                 "will not be added."));
    m_align = namedDropDown(page, QStringLiteral("ComboAlign"), kTableAlignments);
    m_width = namedEdit(page, QStringLiteral("EditWidth"));
    m_height = namedEdit(page, QStringLiteral("EditHeight"));
    m_padding = namedEdit(page, QStringLiteral("EditPadding"));
    m_spacing = namedEdit(page, QStringLiteral("EditSpacing"));
    QFormLayout *form = page->addForm();
    form->addRow(QStringLiteral("Table Alignment:"), m_align);
    form->addRow(QStringLiteral("Table Width:"), m_width);
    form->addRow(QStringLiteral("Table Height:"), m_height);
    form->addRow(QStringLiteral("Table Padding:"), m_padding);
    form->addRow(QStringLiteral("Table Spacing:"), m_spacing);
    page->endWith(kClickNextText);
    return page;
}

QWidget *TfrmTablesWiz::backgroundPage()
{
    auto *page = new WizardPage;
    page->addText(QStringLiteral("Select or add background properties to your table. Properties left blank will not "
                                 "be added."));
    QFormLayout *form = page->addForm();
    // pickerField stores the edit it creates through the given pointer, so m_backImage is set when
    // the row is built.
    form->addRow(QStringLiteral("Background Image:"),
                 pickerField("EditBgImage", "ButBgImage", &m_backImage, &TfrmTablesWiz::pickImage));
    form->addRow(QStringLiteral("Background Color:"),
                 pickerField("EditBgColor", "ButBgColor", &m_backColor, &TfrmTablesWiz::pickColor));
    page->endWith(kClickNextText);
    return page;
}

QWidget *TfrmTablesWiz::borderPage()
{
    auto *page = new WizardPage;
    page->addText(QStringLiteral("Select or add border properties to your table. Properties left blank will not be "
                                 "added."));
    m_border = namedEdit(page, QStringLiteral("EditBorder"));
    QFormLayout *form = page->addForm();
    form->addRow(QStringLiteral("Border Size:"), m_border);
    form->addRow(QStringLiteral("Border Color:"),
                 pickerField("EditBorderColor", "ButBorderColor", &m_borderColor, &TfrmTablesWiz::pickColor));
    form->addRow(QStringLiteral("Light Color:"),
                 pickerField("EditLightColor", "ButLightColor", &m_lightColor, &TfrmTablesWiz::pickColor));
    form->addRow(QStringLiteral("Dark Color:"),
                 pickerField("EditDarkColor", "ButDarkColor", &m_darkColor, &TfrmTablesWiz::pickColor));
    page->endWith(kClickNextText);
    return page;
}

QWidget *TfrmTablesWiz::cellPage()
{
    auto *page = new WizardPage;
    page->addText(QStringLiteral("Select a default alignment for the cells in your table. When done, click Finish to "
                                 "insert the table into your document."));
    m_horz = namedDropDown(page, QStringLiteral("ComboHorz"), kCellHorizontalAlignments);
    m_vert = namedDropDown(page, QStringLiteral("ComboVert"), kCellVerticalAlignments);
    QFormLayout *form = page->addForm();
    form->addRow(QStringLiteral("Cell Horizontal Alignment:"), m_horz);
    form->addRow(QStringLiteral("Cell Vertical Alignment:"), m_vert);
    page->endWith(QStringLiteral("Click Finish to create the table. You may also use the Back button to make changes."));
    return page;
}

QWidget *TfrmTablesWiz::pickerField(const char *editName, const char *buttonName, QLineEdit **edit,
                                    QString (TfrmTablesWiz::*pick)())
{
    auto *field = new QWidget;
    auto *row = new QHBoxLayout(field);
    row->setContentsMargins(0, 0, 0, 0);
    *edit = namedEdit(field, QLatin1String(editName));
    auto *button = fieldButton(field, QStringLiteral("..."), QLatin1String(buttonName));
    // Width of the three dots plus 16 px of padding.
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
    row->addWidget(*edit, 1);
    row->addWidget(button);
    // The lambda captures the edit itself, not the address of the member that holds it.
    QLineEdit *target = *edit;
    connect(button, &QPushButton::clicked, this, [this, target, pick] {
        // Calls pickImage or pickColor through the member-function pointer passed in.
        const QString answer = (this->*pick)();
        // An empty answer leaves the field's text as it was.
        if (!answer.isEmpty())
            target->setText(answer);
    });
    return field;
}

// The picker's "file" pair; "" when cancelled or without one.
QString TfrmTablesWiz::pickImage()
{
    // Without file services the answer is empty, so the field stays unchanged.
    return context().files ? parseImageSelection(context().files->SelectImage()).File : QString();
}

QString TfrmTablesWiz::pickColor()
{
    return context().files ? context().files->PickColor() : QString();
}

void TfrmTablesWiz::UpDownClick()
{
    m_grid->setCounts(m_rows->value(), m_cols->value());
}

void TfrmTablesWiz::setOptions(const TableWizardOptions &options)
{
    {
        // Both counts are set with signals blocked, so the preview is never drawn with a new row
        // count and an old column count.
        const QSignalBlocker rows(m_rows);
        const QSignalBlocker cols(m_cols);
        m_rows->setValue(options.UpDownRows);
        m_cols->setValue(options.UpDownCols);
    }
    // Called by hand because the blocked signals did not call it; it reads the values as the spin
    // boxes hold them after their range is applied.
    UpDownClick();
    selectEntry(m_align, options.ComboAlign);
    m_width->setText(options.TableWidth);
    m_height->setText(options.TableHeight);
    m_padding->setText(options.TablePadding);
    m_spacing->setText(options.TableSpacing);
    m_backImage->setText(options.BackgroundImage);
    m_backColor->setText(options.BackgroundColor);
    m_border->setText(options.BorderSize);
    m_borderColor->setText(options.BorderColor);
    m_lightColor->setText(options.LightColor);
    m_darkColor->setText(options.DarkColor);
    selectEntry(m_horz, options.ComboHorz);
    selectEntry(m_vert, options.ComboVert);
}

TableWizardOptions TfrmTablesWiz::options() const
{
    TableWizardOptions options;
    // Taken from the preview, which UpDownClick keeps in step with the spin boxes.
    options.UpDownRows = m_grid->preview().Rows;
    options.UpDownCols = m_grid->preview().Cols;
    // Empty when no entry is chosen, matching what selectEntry does with an empty entry.
    options.ComboAlign = m_align->currentText();
    options.TableWidth = m_width->text();
    options.TableHeight = m_height->text();
    options.TablePadding = m_padding->text();
    options.TableSpacing = m_spacing->text();
    options.BackgroundImage = m_backImage->text();
    options.BackgroundColor = m_backColor->text();
    options.BorderSize = m_border->text();
    options.BorderColor = m_borderColor->text();
    options.LightColor = m_lightColor->text();
    options.DarkColor = m_darkColor->text();
    options.ComboHorz = m_horz->currentText();
    options.ComboVert = m_vert->currentText();
    return options;
}

} // namespace qv::assistants
