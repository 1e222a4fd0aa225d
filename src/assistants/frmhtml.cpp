/*
 * Builds the tag assistant around a TagLibrary read from disk when the dialog is created. It has
 * two TagValueGrids: attributes, with per-row value editors, and events. m_form holds the tag's
 * section, mode and selection; the grids hold the values. options() joins the two and setOptions
 * splits them again. The attribute grid's buttons send each row's editor kind to one of the
 * AssistantFiles services. The window's placement is loaded at construction and saved in done,
 * when settings are given.
 */
#include "assistants/frmhtml.h"

#include "assistants/assistantfiles.h"
#include "assistants/taggrid.h"
#include "settings/treg.h"

#include <QFontDatabase>
#include <QRegularExpression>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qv::assistants {

namespace {
// Settings section under which the window's placement is stored.
const QString kPlacementSection = QStringLiteral("TfrmHtml");
}

QStringList screenFontNames()
{
    // A family installed by two foundries is listed as "Name [foundry]";
    // a page names the family alone.
    static const QRegularExpression foundry(QStringLiteral(" \\[[^\\]]*\\]$"));
    QStringList names;
    for (QString family : QFontDatabase::families())
        names.append(family.remove(foundry));
    names.removeDuplicates();
    return names;
}

TfrmHtml::TfrmHtml(const AssistantContext &context, const QString &libraryPath, TReg *settings)
    : AssistantDialog(context, tagAssistantCaption(QString()), QStringLiteral("root/tagassist.html")),
      m_library(TagLibrary::fromFile(libraryPath)), m_settings(settings)
{
    setObjectName(QStringLiteral("frmHtml"));
    // A tool window with only a title bar and a close button.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setMinimumSize(280, 400);
    resize(280, 400);

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PMain"));
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    m_pages = new QTabWidget(panel);
    m_pages->setObjectName(QStringLiteral("Page1"));
    auto *attributes = new QWidget;
    attributes->setObjectName(QStringLiteral("TabAtt"));
    auto *events = new QWidget;
    events->setObjectName(QStringLiteral("TabEvents"));
    m_htmlGrid = new TagValueGrid(QStringLiteral("HtmlGrid"), QStringLiteral("Attributes"), QStringLiteral("Values"),
                                  attributes);
    m_eventGrid = new TagValueGrid(QStringLiteral("EventGrid"), QStringLiteral("Event"), QStringLiteral("Function"),
                                   events);
    (new QVBoxLayout(attributes))->addWidget(m_htmlGrid);
    (new QVBoxLayout(events))->addWidget(m_eventGrid);
    m_pages->addTab(attributes, QStringLiteral("Attributes"));
    m_pages->addTab(events, QStringLiteral("Events"));
    panelLayout->addWidget(m_pages);
    body()->addWidget(panel, 1);

    // Each attribute row asks this dialog for its value editor, and its button for a picked value.
    m_htmlGrid->setEditorSource([this](int row) { return valueEditorOf(row); });
    m_htmlGrid->setPicker([this](int row) { return HtmlGridEditButtonClick(row); });
    // Both grids start empty until SetTag, LoadTagText or setOptions fills them.
    m_htmlGrid->setRows({});
    m_eventGrid->setRows({});
    if (m_settings)
        m_settings->LoadFormPlacement(this, kPlacementSection);
}

void TfrmHtml::SetTag(const QString &tagSection)
{
    setOptions(m_library.form(tagSection));
}

void TfrmHtml::LoadTagText(const QString &tagText)
{
    // Starts from the current form, grid values included, so the parsed tag text only changes what
    // it sets.
    TagForm form = options();
    loadTagText(form, tagText);
    setOptions(form);
}

void TfrmHtml::setInsertMode(const QString &selection)
{
    // The grids are not touched, so values already entered stay.
    m_form.InsertMode = true;
    m_form.Selection = selection;
}

void TfrmHtml::setOptions(const TagForm &form)
{
    // The whole form is kept, but options() takes its Attributes and Events from the grids, not
    // from m_form.
    m_form = form;
    setWindowTitle(tagAssistantCaption(form.TagSection));
    m_htmlGrid->setRows(form.Attributes);
    m_eventGrid->setRows(form.Events);
}

TagForm TfrmHtml::options() const
{
    TagForm form = m_form;
    form.Attributes = m_htmlGrid->rows();
    form.Events = m_eventGrid->rows();
    return form;
}

void TfrmHtml::done(int result)
{
    if (m_settings)
        m_settings->SaveFormPlacement(this, kPlacementSection);
    AssistantDialog::done(result);
}

ValueEditor TfrmHtml::valueEditorOf(int row) const
{
    // The editor is looked up by tag section and the row's attribute name. For a row out of range,
    // value() gives an empty row, so the name is empty.
    ValueEditor editor = m_library.valueEditor(m_form.TagSection, m_htmlGrid->rows().value(row).Name);
    if (editor.Kind == ValueEditorKind::Fonts)
        editor.Entries = screenFontNames();
    return editor;
}

QString TfrmHtml::HtmlGridEditButtonClick(int row)
{
    AssistantFiles *files = context().files;
    // Without file services no picker runs, and the grid gets an empty string.
    if (!files)
        return QString();
    // Kinds without a picker (free text, pick list, fonts) give an empty string.
    const ValueEditor editor = m_htmlGrid->editorOf(row);
    switch (editor.Kind) {
    case ValueEditorKind::Url: return files->OpenHtmlFile(false);
    case ValueEditorKind::Image: return PickImageValue(row);
    case ValueEditorKind::Color: return files->PickColor();
    case ValueEditorKind::Style: return files->RunStyleAssistant(0);
    case ValueEditorKind::Data: return files->OpenDataFile();
    case ValueEditorKind::File: return files->OpenFileWithFilter(editor.Filter);
    case ValueEditorKind::FreeText:
    case ValueEditorKind::PickList:
    case ValueEditorKind::Fonts: break;
    }
    return QString();
}

// Called only from HtmlGridEditButtonClick, after it has checked that file services exist.
QString TfrmHtml::PickImageValue(int)
{
    // The rows named like the picker's pairs (width, height) take their values;
    // the address goes into the row whose button was pressed.
    QList<TagRow> rows = m_htmlGrid->rows();
    // applyImagePick fills the matching rows in the copy and returns the chosen address, or an
    // empty string when nothing was picked.
    const QString file = applyImagePick(rows, context().files->SelectImage());
    if (file.isEmpty())
        return QString();
    // Every row is written back, since any of them may have been filled from the image.
    for (int row = 0; row < rows.size(); ++row)
        m_htmlGrid->setValue(row, rows.at(row).Value);
    return file;
}

} // namespace qv::assistants
