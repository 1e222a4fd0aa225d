/*
 * Builds the colour picker dialog around a ColorPickerModel, which holds the chosen colour, the
 * output style and the result text. Every control event (a grid cell, a named entry, a colour from
 * Browse, an output-style button) goes to the model first. showCurrentColor then redraws the
 * status panels, the example panel, the name list and the grid from the model. The constructor
 * reads LastColor, CustomColors and ColorOutput from the "Settings" section. done writes them back
 * through SaveColorSettings before the base class closes the dialog. The text the dialog gives is
 * the model's ResultText.
 */
#include "assistants/frmcolordlg.h"

#include "assistants/dialogowner.h"
#include "editor/editorcolors.h"
#include "platform/dialogservice.h"
#include "settings/treg.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qv::assistants {

namespace {

// The settings section that holds all three keys this dialog reads and writes.
const QString kSettings = QStringLiteral("Settings");

// qColorOf resolves the colour against the application's current palette.
QColor toQColor(TColor color)
{
    return qColorOf(color, QApplication::palette());
}

// Only red, green and blue are kept; any alpha in the QColor is dropped.
TColor fromQColor(const QColor &color)
{
    return highlight::rgbColor(color.red(), color.green(), color.blue());
}

// Every cell a solid rectangle of its colour; the chosen cell framed in a
// colour that stands out against it.
class PaletteCellDelegate : public QStyledItemDelegate
{
public:
    // The delegate is parented to the grid, so the grid owns it and deletes it.
    explicit PaletteCellDelegate(QTableWidget *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Each cell's colour comes from its position, not from item data; webSafeCellColor takes
        // the column first, then the row.
        const QColor color = toQColor(webSafeCellColor(index.column(), index.row()));
        painter->fillRect(option.rect, color);
        if (index == m_grid->currentIndex()) {
            // The frame contrasts with the cell it surrounds: a light cell such as white
            // (lightness 255) gets black, and a dark cell (128 or less) gets white.
            painter->setPen(color.lightness() > 128 ? Qt::black : Qt::white);
            // Shrinking the rectangle keeps the one-pixel frame inside the cell, so neighbouring
            // cells do not paint over it.
            painter->drawRect(option.rect.adjusted(1, 1, -2, -2));
        }
    }

private:
    QTableWidget *m_grid;
};

// Icon for a named-colour entry: a 12 by 12 square in the colour, with a grey border drawn from 0
// to 11 so the whole border lies inside the pixmap.
QPixmap swatch(TColor color)
{
    QPixmap pixmap(12, 12);
    pixmap.fill(toQColor(color));
    QPainter painter(&pixmap);
    painter.setPen(Qt::gray);
    painter.drawRect(0, 0, 11, 11);
    return pixmap;
}

} // namespace

// The model starts from the stored LastColor, or kDefaultLastColor when none is stored. The model
// is also given a function that passes a colour through toQColor and back, so the colours it works
// with are resolved against the palette and reduced to plain RGB.
TfrmColorDlg::TfrmColorDlg(const AssistantContext &context, TReg &settings)
    : AssistantDialog(context, QStringLiteral("Color Picker"), QStringLiteral("root/colors.html"))
    , m_settings(settings)
    , m_model(lastColorFromStored(settings.ReadString(kSettings, QStringLiteral("LastColor"), kDefaultLastColor)),
              [](TColor color) { return fromQColor(toQColor(color)); })
{
    setObjectName(QStringLiteral("frmColorDlg"));

    // The grid has no headers and no scroll bars, and every cell has the same fixed size, so each
    // cell's position maps straight to a palette entry.
    m_grid = new QTableWidget(kWebSafeRows, kWebSafeColumns, this);
    m_grid->setObjectName(QStringLiteral("Grid"));
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    for (QHeaderView *header : {m_grid->horizontalHeader(), m_grid->verticalHeader()}) {
        // A minimum section size of 1 lets the default section size go down to kWebSafeCellSize,
        // even where the style's own minimum is larger.
        header->setMinimumSectionSize(1);
        header->setDefaultSectionSize(kWebSafeCellSize);
        header->setSectionResizeMode(QHeaderView::Fixed);
    }
    m_grid->setShowGrid(true);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_grid->setItemDelegate(new PaletteCellDelegate(m_grid));
    // Width is columns times the cell size plus the frame on both sides; height is found the same
    // way from the rows. So the whole palette shows without scrolling.
    m_grid->setFixedSize(kWebSafeColumns * kWebSafeCellSize + 2 * m_grid->frameWidth(),
                         kWebSafeRows * kWebSafeCellSize + 2 * m_grid->frameWidth());

    auto *browse = new QPushButton(QStringLiteral("Browse"), this);
    browse->setObjectName(QStringLiteral("ButtonBrowse"));
    // Without this, pressing Enter could trigger Browse instead of the dialog's default button.
    browse->setAutoDefault(false);

    m_nameBox = new QComboBox(this);
    m_nameBox->setObjectName(QStringLiteral("NameBox"));
    // Only listed names can be chosen, so every combo index has a matching entry in
    // namedColorEntries.
    m_nameBox->setEditable(false);
    m_nameBox->setMaxVisibleItems(20);

    m_example = new QWidget(this);
    m_example->setObjectName(QStringLiteral("PExample"));
    // The example panel paints its Window colour only because it fills its own background;
    // showCurrentColor sets that colour.
    m_example->setAutoFillBackground(true);
    m_example->setMinimumSize(80, 40);

    auto *palette = new QGroupBox(QStringLiteral("Web Safe Palette"), this);
    (new QVBoxLayout(palette))->addWidget(m_grid);
    auto *windows = new QGroupBox(QStringLiteral("Windows Colors"), this);
    (new QVBoxLayout(windows))->addWidget(browse);
    auto *named = new QGroupBox(QStringLiteral("X11 Named Colors"), this);
    (new QVBoxLayout(named))->addWidget(m_nameBox);
    auto *example = new QGroupBox(QStringLiteral("Color Example"), this);
    (new QVBoxLayout(example))->addWidget(m_example);
    auto *output = new QGroupBox(QStringLiteral("Output Style"), this);
    auto *outputLayout = new QVBoxLayout(output);
    // Button i stands for ColorOutputStyle(i). These object names, the captions and the enum must
    // all list the styles in the same order.
    const char *buttonNames[] = {"RadioHex", "RadioRGB", "RadioNamed"};
    for (int i = 0; i < 3; ++i) {
        m_styleButtons[i] = new QRadioButton(colorOutputCaptions().at(i), output);
        m_styleButtons[i]->setObjectName(QLatin1String(buttonNames[i]));
        outputLayout->addWidget(m_styleButtons[i]);
        connect(m_styleButtons[i], &QRadioButton::clicked, this,
                [this, i] { OutputStyleClick(ColorOutputStyle(i)); });
    }
    // Hexadecimal is checked as a starting point; the style stored in the settings replaces it
    // further down.
    m_styleButtons[0]->setChecked(true);

    auto *grid = new QGridLayout;
    // The palette spans rows 0 to 2 of the left column, and the output styles take the full width
    // of row 3.
    grid->addWidget(palette, 0, 0, 3, 1);
    grid->addWidget(windows, 0, 1);
    grid->addWidget(named, 1, 1);
    grid->addWidget(example, 2, 1);
    grid->addWidget(output, 3, 0, 1, 2);
    body()->addLayout(grid);

    auto *stat = new QStatusBar(this);
    stat->setObjectName(QStringLiteral("Stat"));
    stat->setSizeGripEnabled(false);
    const QString captions[] = {QStringLiteral("Hex:"), QStringLiteral("RGB:"), QStringLiteral("Name:")};
    for (int i = 0; i < 3; ++i) {
        m_panels[i] = new QLabel(captions[i], stat);
        m_panels[i]->setObjectName(QStringLiteral("StatPanel%1").arg(i));
        m_panels[i]->setFixedWidth(kColorStatusWidths[i]);
        stat->addWidget(m_panels[i]);
    }
    // This relies on the dialog's top-level layout being a QVBoxLayout, so the status bar sits
    // below the body.
    static_cast<QVBoxLayout *>(layout())->addWidget(stat);
    // The dialog takes the size of its contents and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // The name list has to be filled before showCurrentColor, which sets its index from the
    // model's nameIndex.
    FillNamedColors();
    // The raw stored string is kept so it can be written back unchanged if Browse never runs.
    m_storedCustomColors = settings.ReadString(kSettings, QStringLiteral("CustomColors"), QString());
    const CustomColors custom = customColorsFromStored(m_storedCustomColors);
    // Seeds the colour dialog's custom colours, which QColorDialog shares across the whole
    // application, from the stored list.
    for (int i = 0; i < kCustomColorCount; ++i)
        QColorDialog::setCustomColor(i, toQColor(custom[i]));
    showCurrentColor();
    // The stored style applies to colours chosen from now on; the text formed
    // above stays hexadecimal.
    const ColorOutputStyle style =
        colorOutputFromStored(settings.ReadInteger(kSettings, QStringLiteral("ColorOutput"), 0));
    // colorOutputFromStored turns the stored integer (default 0) into a style; the style's number
    // picks the radio button.
    m_styleButtons[int(style)]->setChecked(true);
    m_model.setOutputStyle(style);

    // OK yields whatever text the model has formed for the current colour and style.
    setGenerator([this] { return m_model.ResultText(); });
    // currentCellChanged also passes the previous cell; the lambda drops those arguments.
    connect(m_grid, &QTableWidget::currentCellChanged, this,
            [this](int row, int column) { GridSelectCell(row, column); });
    // cellPressed also catches a click on the cell that is already current, which does not change
    // the current cell and so emits no currentCellChanged.
    connect(m_grid, &QTableWidget::cellPressed, this, &TfrmColorDlg::GridSelectCell);
    connect(browse, &QPushButton::clicked, this, &TfrmColorDlg::BrowseClick);
    // activated fires only on a user choice, not on the setCurrentIndex call in showCurrentColor,
    // so showing a colour does not feed back into the model.
    connect(m_nameBox, &QComboBox::activated, this, &TfrmColorDlg::NameBoxChange);
}

void TfrmColorDlg::FillNamedColors()
{
    // Entries are added in namedColorEntries order, so a combo index and the model's named-entry
    // index refer to the same colour.
    for (const NamedColor &entry : namedColorEntries())
        m_nameBox->addItem(QIcon(swatch(entry.Value)), QString::fromLatin1(entry.Name));
}

void TfrmColorDlg::GridSelectCell(int row, int column)
{
    // The grid reports -1 for a row or column when it has no current cell; that case is ignored.
    if (row < 0 || column < 0)
        return;
    // The model takes the column first, the same order the delegate uses to look up a cell's
    // colour.
    m_model.chooseCell(column, row);
    showCurrentColor();
}

void TfrmColorDlg::BrowseClick()
{
    // The colour dialog opens at the last colour it returned (black the first time), not at the
    // model's colour.
    const std::optional<QColor> chosen = DialogService::chooseColor(this, m_browseColor);
    // This is set before the cancel check, so custom colours edited in a dialog that was then
    // cancelled are still saved.
    m_browsed = true;
    if (!chosen)
        return;
    m_browseColor = *chosen;
    m_model.chooseBrowsedColor(fromQColor(*chosen));
    showCurrentColor();
}

void TfrmColorDlg::NameBoxChange(int index)
{
    m_model.chooseNamedEntry(index);
    showCurrentColor();
}

void TfrmColorDlg::OutputStyleClick(ColorOutputStyle style)
{
    m_model.setOutputStyle(style);
}

// Every part of the display is derived again from the model, whichever control caused the change.
void TfrmColorDlg::showCurrentColor()
{
    for (int i = 0; i < 3; ++i)
        m_panels[i]->setText(m_model.statusText(i));
    QPalette palette = m_example->palette();
    palette.setColor(QPalette::Window, toQColor(m_model.currentColor()));
    m_example->setPalette(palette);
    // The name list follows the model, e.g. it moves to the matching name when a grid cell is
    // chosen.
    m_nameBox->setCurrentIndex(m_model.nameIndex());
    // The delegate draws the frame around the current cell when it paints, so the grid is
    // repainted to move the frame.
    m_grid->viewport()->update();
}

void TfrmColorDlg::SaveColorSettings()
{
    m_settings.WriteString(kSettings, QStringLiteral("LastColor"), m_model.LastColorText());
    QString custom = m_storedCustomColors;
    // Custom colours are read back from QColorDialog only when Browse ran; otherwise the stored
    // text is kept.
    if (m_browsed) {
        CustomColors colors;
        for (int i = 0; i < kCustomColorCount; ++i)
            colors[i] = fromQColor(QColorDialog::customColor(i));
        custom = customColorsToStored(colors);
    }
    m_settings.WriteString(kSettings, QStringLiteral("CustomColors"), custom);
    // The style comes from the radio buttons; Named is used when neither of the first two is
    // checked.
    ColorOutputStyle style = ColorOutputStyle::Named;
    if (m_styleButtons[0]->isChecked())
        style = ColorOutputStyle::Hexadecimal;
    else if (m_styleButtons[1]->isChecked())
        style = ColorOutputStyle::Rgb;
    m_settings.WriteInteger(kSettings, QStringLiteral("ColorOutput"), colorOutputToStored(style));
}

void TfrmColorDlg::done(int result)
{
    // Settings are saved on every close, cancelled or not. They are saved before the model is
    // cancelled, so LastColorText still reflects the colour last chosen.
    SaveColorSettings();
    if (Cancelled())
        m_model.cancel();
    AssistantDialog::done(result);
}

void TfrmColorDlg::showEvent(QShowEvent *event)
{
    AssistantDialog::showEvent(event);
    // Centred on the desktop, whoever owns it.
    if (!m_centred) {
        // The flag keeps the dialog from being centred again each time it is shown.
        m_centred = true;
        // screen() may be null, and the dialog is then left where it is.
        if (QScreen *screen = this->screen())
            move(screen->availableGeometry().center() - rect().center());
    }
}

QString runColorPicker(QWidget *owner, TReg &settings, AssistantFiles *files)
{
    // The picker is owned by nestedDialogOwner(owner) and uses a default OutputStyle. An empty
    // optional from run() becomes an empty string.
    TfrmColorDlg dialog(AssistantContext{nestedDialogOwner(owner), OutputStyle{}, files}, settings);
    return dialog.run().value_or(QString());
}

} // namespace qv::assistants
