// The editing commands on the current document: the ten bookmarks and the
// editor pop-up's marks for them, Go to Line, indent and unindent, the
// code-template pop-ups and the character list.
#include "app/commandbindings.h"

#include "app/codetemplatepopup.h"
#include "app/commanddispatch.h"
#include "app/documenttabs.h"
#include "app/editingtext.h"
#include "editor/easyedit.h"
#include "text/easyeditsource.h"
#include "platform/dialogservice.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace qv {

namespace {

// Builds the per-bookmark action names by appending the decimal slot number. For example,
// "ActionB" and 3 give "ActionB3". Binding and lookup both use these names, so they must agree.
QString numbered(const char *prefix, int n)
{
    return QLatin1String(prefix) + QString::number(n);
}

void gotoLineExecute(TEasyEdit *editor, QWidget *dialogParent)
{
    const std::optional<QString> answer = DialogService::inputBox(
        dialogParent, QStringLiteral("Go to Line"), QStringLiteral("Type in the line number to go to."));
    // A cancelled prompt gives no value, and an empty answer counts as no request, so neither one
    // shows an error.
    if (!answer || answer->isEmpty())
        return;
    // Signs, blanks around the digits and out-of-range values are accepted, the last being
    // clamped. Letters or a decimal point lead to the message.
    const std::optional<int> line = parseLineNumber(*answer);
    if (!line) {
        DialogService::messageBox(dialogParent, QStringLiteral("You must type in numbers only."),
                                  QStringLiteral("Invalid Line Number"), MsgIcon::Information, BtnOk);
        return;
    }
    // Below 0 or past the text: the nearest line.
    editor->gotoLine(*line);
    editor->setFocus();
}

// The combo shows each entry's shown form. Index 0 is selected so the list does not start blank.
void fillSpecialCharacters(QComboBox *list)
{
    list->clear();
    for (const SpecialCharacter &entry : specialCharacters())
        list->addItem(entry.shown);
    list->setCurrentIndex(0);
    // The list's design width is counted for a narrower font: it widens so
    // that its longest entries ("&nbsp") show whole.
    QStyleOptionComboBox option;
    option.initFrom(list);
    int widest = 0;
    for (int i = 0; i < list->count(); ++i)
        widest = qMax(widest, list->fontMetrics().horizontalAdvance(list->itemText(i)));
    const QSize needed = list->style()->sizeFromContents(QStyle::CT_ComboBox, &option,
                                                         QSize(widest, list->fontMetrics().height()), list);
    // The width only ever grows: a design width already wide enough is kept.
    list->setFixedWidth(qMax(list->width(), needed.width()));
}

} // namespace

// Runs before the pop-up shows. A toggle is checked when the editor holds that bookmark, and its
// jump is enabled only then. With a null editor, every toggle found is unchecked and every jump
// disabled. Slots whose actions are not registered are skipped.
void PopEditPopup(const CommandRegistry &registry, const TEasyEdit *editor)
{
    for (int n = 0; n < TEasyEditSource::BookmarkCount; ++n) {
        QAction *toggle = registry.action(numbered("ActionT", n));
        QAction *jump = registry.action(numbered("ActionB", n));
        if (!toggle || !jump)
            continue;
        toggle->setChecked(editor && editor->source()->hasBookmark(n));
        jump->setEnabled(toggle->isChecked());
    }
}

// Each bound lambda asks for the current editor when it fires, so commands follow tab changes. The
// lambdas keep a pointer to DocumentTabs, which must outlive the bindings.
void bindEditingCommands(CommandBinder &commands, DocumentTabs &documents, CodeTemplatePopup &templates,
                         QWidget *dialogParent)
{
    DocumentTabs *docs = &documents;
    for (int n = 0; n < TEasyEditSource::BookmarkCount; ++n) {
        commands.bind(numbered("ActionT", n), [docs, n] { docs->CurrentEditor()->toggleBookmark(n); });
        commands.bind(numbered("ActionB", n), [docs, n] { docs->CurrentEditor()->gotoBookmark(n); });
    }
    const CommandRegistry &registry = commands.registry();
    // The connection is tied to DocumentTabs and ends with it. The registry is captured by
    // reference and must live as long.
    if (QMenu *popEdit = registry.menu(QStringLiteral("PopEdit")))
        QObject::connect(popEdit, &QMenu::aboutToShow, docs,
                         [docs, &registry] { PopEditPopup(registry, docs->CurrentEditor()); });

    // The zoom is the editor's: the font size in the settings stays.
    for (const auto &[name, step] : {std::pair{"ActionZoomIn", 1}, std::pair{"ActionZoomOut", -1}})
        commands.bind(QLatin1String(name), [docs, step = step] {
            // The step moves by one from the editor's current one. For example, step 2 with
            // ZoomOut becomes 1.
            TEasyEdit *editor = docs->CurrentEditor();
            editor->setZoomStep(editor->zoomStep() + step);
        });
    commands.bind(QStringLiteral("ActionZoomReset"), [docs] { docs->CurrentEditor()->setZoomStep(0); });
    commands.bind(QStringLiteral("ActionGotoLine"),
                  [docs, dialogParent] { gotoLineExecute(docs->CurrentEditor(), dialogParent); });
    commands.bind(QStringLiteral("ActionIndent"), [docs] {
        TEasyEdit *editor = docs->CurrentEditor();
        editor->blockIndentSelection();
        editor->setFocus();
    });
    commands.bind(QStringLiteral("ActionOutdent"), [docs] {
        TEasyEdit *editor = docs->CurrentEditor();
        editor->blockUnindentSelection();
        editor->setFocus();
    });

    CodeTemplatePopup *popup = &templates;
    // Each action opens the pop-up for its fixed kind, whatever the current document's kind is.
    const std::pair<const char *, DocumentKind> kinds[] = {
        {"ActionCodeHtml", DocumentKind::Html},
        {"ActionCodeJS", DocumentKind::Script},
        {"ActionCodeCSS", DocumentKind::Css},
    };
    for (const auto &[name, kind] : kinds)
        commands.bind(QLatin1String(name),
                      [docs, popup, kind = kind] { popup->ShowCodeTemplates(docs->CurrentEditor(), kind); });

    if (QComboBox *chars = registry.comboBox(QStringLiteral("ComboChars"))) {
        fillSpecialCharacters(chars);
        commands.bind(QStringLiteral("ComboChars"), [docs, chars] {
            // An index outside the list, such as -1 when nothing is selected, inserts nothing.
            const int index = chars->currentIndex();
            if (index < 0 || index >= specialCharacters().size())
                return;
            EditorInsertionTarget target(*docs->CurrentEditor());
            // The entry's inserted form goes in, for example "&amp;" for "&amp" or "&#169;" for
            // code 169.
            applyInsertionRule(InsertionRule::KeepSelected, target,
                               [index](const QString &) { return specialCharacters().at(index).inserted; });
        });
    }
}

} // namespace qv
