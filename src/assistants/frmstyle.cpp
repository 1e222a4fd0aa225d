#include "assistants/frmstyle.h"

#include "assistants/assistantfiles.h"
#include "assistants/dialogcontrols.h"
#include "assistants/dialogowner.h"
#include "assistants/generators/imagegen.h"
#include "assistants/stylepropertygrid.h"
#include "assistants/taglibrary.h"
#include "platform/appfolders.h"
#include "settings/treg.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace qv::assistants {

namespace {

const QString kSettings = QStringLiteral("Settings");
const QString kPlacement = QStringLiteral("TfrmStyle");

QStringList screenFontNames()
{
    // removeDuplicates keeps the first copy of each name, in the order the font database gave.
    QStringList fonts = QFontDatabase::families();
    fonts.removeDuplicates();
    return fonts;
}

// The captions of pages as rows of buttons that take the place of the tab
// bar, as many to a row as fit in width: eight long captions do not fit the
// dialog's fixed width in one row, where the tabs would be cut to a letter
// and scrolled.
QWidget *tabRows(QTabWidget *pages, int width)
{
    auto *rows = new QWidget;
    rows->setObjectName(QStringLiteral("PageTabs"));
    auto *grid = new QGridLayout(rows);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(1);
    auto *group = new QButtonGroup(rows);
    QList<QToolButton *> tabs;
    // Starting at 1 keeps the divisor below positive even with no pages.
    int widest = 1;
    for (int i = 0; i < pages->count(); ++i) {
        auto *tab = new QToolButton(rows);
        tab->setObjectName(QStringLiteral("PageTab%1").arg(i));
        tab->setText(pages->tabText(i));
        tab->setCheckable(true);
        tab->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        group->addButton(tab, i);
        tabs << tab;
        widest = qMax(widest, tab->sizeHint().width());
    }
    // For example, width 378, spacing 1 and widest caption 90 give 379 / 91 = 4 a row, so eight
    // pages take two rows; qMax keeps one a row when a caption is wider than the width.
    const int perRow = qMax(1, (width + grid->spacing()) / (widest + grid->spacing()));
    for (int i = 0; i < tabs.size(); ++i)
        grid->addWidget(tabs.at(i), i / perRow, i % perRow);
    // The buttons become the only way to change page.
    pages->tabBar()->hide();
    const auto follow = [group](int index) {
        if (QAbstractButton *tab = group->button(index))
            tab->setChecked(true);
    };
    // Checks the button of the page already current, since no currentChanged has yet been sent for
    // it.
    follow(pages->currentIndex());
    // The two connections keep both sides in step: a page change checks its button, and a click on
    // a button opens its page.
    QObject::connect(pages, &QTabWidget::currentChanged, group, follow);
    QObject::connect(group, &QButtonGroup::idClicked, pages, &QTabWidget::setCurrentIndex);
    return rows;
}

} // namespace

TfrmStyle::TfrmStyle(const AssistantContext &context, TReg &settings, const QString &dataDir)
    : AssistantDialog(context, QStringLiteral("Style Assistant"), QStringLiteral("root/cssassist.html"))
    , m_settings(settings)
{
    setObjectName(QStringLiteral("frmStyle"));
    setWindowFlag(Qt::Tool);
    setSizeGripEnabled(true);
    // Minimum and maximum width are both 400, so the size grip only changes the height.
    setMinimumSize(400, 460);
    setMaximumWidth(400);
    resize(400, 460);

    m_output = new QComboBox(this);
    m_output->setObjectName(QStringLiteral("ComboOutput"));
    m_output->addItems(styleOutputItems());
    m_tags = new QComboBox(this);
    m_tags->setObjectName(QStringLiteral("ComboTags"));
    m_class = new QLineEdit(this);
    m_class->setObjectName(QStringLiteral("EditClass"));
    m_id = new QLineEdit(this);
    m_id->setObjectName(QStringLiteral("EditID"));
    auto *selector = new QFormLayout;
    selector->addRow(QStringLiteral("Output:"), m_output);
    selector->addRow(QStringLiteral("Element:"), m_tags);
    selector->addRow(QStringLiteral("Class:"), m_class);
    selector->addRow(QStringLiteral("ID:"), m_id);
    body()->addLayout(selector);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl"));
    const QStringList fonts = screenFontNames();
    for (const StylePage &page : stylePages()) {
        auto *grid = new StylePropertyGrid(QLatin1String(page.GridName), QLatin1String(page.Section), m_pages);
        grid->setFontNames(fonts);
        // The grid calls this for a row's "..." button and takes the answer as the value; an empty
        // answer means nothing was picked.
        grid->setPicker([this](CssValueEditor kind) { return GridEditButtonClick(kind); });
        connect(grid, &StylePropertyGrid::valueEditorSetUp, this, [this](CssValueEditor kind) {
            // Relies on Url, Image, Color and File coming first in CssValueEditor, so Font, List
            // and Text rows leave EditorKind unchanged.
            if (kind <= CssValueEditor::File)
                m_editorKind = kind;
        });
        // Stored by page.Index rather than loop order, so each StyleOptions field meets its own
        // grid.
        m_grids[page.Index] = grid;
        m_pages->addTab(grid, QLatin1String(page.Caption));
    }
    const QMargins margins = layout()->contentsMargins();
    // The width given is what is left inside the layout's margins; with 11 px on each side, 400 -
    // 22 = 378.
    body()->addWidget(tabRows(m_pages, minimumWidth() - margins.left() - margins.right()));
    body()->addWidget(m_pages, 1);

    // A missing library reads as empty: no elements, no properties.
    m_tags->addItems(TagLibrary::fromFile(dataDir + QStringLiteral("def_html.lib")).tagSections());
    // No element is chosen at first, even when the library has entries.
    m_tags->setCurrentIndex(-1);
    m_propertyLibrary.load(dataDir + QStringLiteral("css2.lib"));

    // The output connection is only made below, so LoadStyleSettings updates the selector fields
    // itself.
    LoadStyleSettings();
    settings.LoadFormPlacement(this, kPlacement);
    LoadPropertyGrids();

    connect(m_output, &QComboBox::currentIndexChanged, this, &TfrmStyle::UpdateSelectorFields);
    setCheck([this] { return checkStyleSelector(options()); });
    setGenerator([this] {
        // The settings are saved only here, so a cancelled dialog keeps the mode and tab stored
        // before.
        SaveStyleSettings();
        return styleText(options());
    });
}

void TfrmStyle::SetOutputMode(StyleOutputMode mode)
{
    // The change signal only fires when the index changes; the direct call also covers an
    // unchanged index.
    m_output->setCurrentIndex(int(mode));
    UpdateSelectorFields();
}

void TfrmStyle::setOptions(const StyleOptions &options)
{
    {
        // Blocked so the selector fields are updated once, at the end, after all values are set.
        const QSignalBlocker blocker(m_output);
        m_output->setCurrentIndex(int(options.ComboOutput));
    }
    // A tag not in the list gives -1 from findText, which leaves no element chosen.
    m_tags->setCurrentIndex(m_tags->findText(options.ComboTags));
    m_class->setText(options.EditClass);
    m_id->setText(options.EditID);
    for (const StylePage &page : stylePages())
        m_grids[page.Index]->setValues(options.*(page.Grid));
    UpdateSelectorFields();
}

StyleOptions TfrmStyle::options() const
{
    StyleOptions options;
    options.ComboOutput = styleOutputFromStored(m_output->currentIndex());
    options.ComboTags = m_tags->currentText();
    options.EditClass = m_class->text();
    options.EditID = m_id->text();
    for (const StylePage &page : stylePages())
        options.*(page.Grid) = m_grids[page.Index]->rows();
    return options;
}

void TfrmStyle::LoadStyleSettings()
{
    // The stored integers pass through styleOutputFromStored and styleTabFromStored before they
    // are used as indexes.
    m_output->setCurrentIndex(int(styleOutputFromStored(m_settings.ReadInteger(kSettings, QStringLiteral("StyleOutput"), 0))));
    m_pages->setCurrentIndex(styleTabFromStored(m_settings.ReadInteger(kSettings, QStringLiteral("StyleTab"), 0)));
    UpdateSelectorFields();
}

void TfrmStyle::SaveStyleSettings()
{
    m_settings.WriteInteger(kSettings, QStringLiteral("StyleOutput"), m_output->currentIndex());
    m_settings.WriteInteger(kSettings, QStringLiteral("StyleTab"), m_pages->currentIndex());
}

void TfrmStyle::LoadPropertyGrids()
{
    for (StylePropertyGrid *grid : m_grids)
        grid->load(m_propertyLibrary);
}

void TfrmStyle::UpdateSelectorFields()
{
    const bool enabled = styleSelectorFieldsEnabled(styleOutputFromStored(m_output->currentIndex()));
    m_tags->setEnabled(enabled);
    // The combo is only enabled or disabled; the two line edits go through enableField.
    for (QLineEdit *edit : {m_class, m_id})
        enableField(edit, enabled);
}

QString TfrmStyle::GridEditButtonClick(CssValueEditor kind)
{
    AssistantFiles *files = context().files;
    // Without file services every picker answers empty, so the grid value stays unchanged.
    if (!files)
        return QString();
    switch (kind) {
    case CssValueEditor::Url: {
        const QString path = files->PromptOpenFile(FileDialogKind::Html);
        // A cancelled dialog gives an empty path and so an empty answer; a chosen file becomes a
        // relative URL.
        return path.isEmpty() ? QString() : files->RelativeUrl(path);
    }
    case CssValueEditor::Image: {
        const QString file = parseImageSelection(files->SelectImage()).File;
        // For example, the file "a.png" gives "url(a.png)".
        return file.isEmpty() ? QString() : QStringLiteral("url(") + file + QLatin1Char(')');
    }
    case CssValueEditor::Color: return files->PickColor();
    case CssValueEditor::File: return files->OpenDataFile();
    // These kinds have no picker here and fall through to the empty answer.
    case CssValueEditor::Font:
    case CssValueEditor::List:
    case CssValueEditor::Text: break;
    }
    return QString();
}

void TfrmStyle::done(int result)
{
    // Saved before the base class closes the dialog, whether it was accepted or cancelled.
    m_settings.SaveFormPlacement(this, kPlacement);
    AssistantDialog::done(result);
}

QString runStyleAssistant(int styleOutputMode, QWidget *owner, TReg &settings, AssistantFiles *files,
                          const QString &dataDir)
{
    // An empty dataDir means the program's data folder.
    TfrmStyle dialog(AssistantContext{nestedDialogOwner(owner), OutputStyle{}, files}, settings,
                     dataDir.isEmpty() ? AppFolders::dataDir() : dataDir);
    dialog.SetOutputMode(styleOutputFromStored(styleOutputMode));
    // run gives no value on cancel, which becomes an empty string.
    return dialog.run().value_or(QString());
}

} // namespace qv::assistants
