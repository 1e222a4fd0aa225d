/*
 * Launches each HTML assistant on a context taken from the host. commandContext bundles the host's
 * dialog owner, the output style read at that moment and the file services. Each Get function runs
 * its dialog through runAssistant with a generator that turns the dialog's options into text, and
 * gives "" when the run gives no value. The page wizard does its work in a commit that writes the
 * page through CreateHtmlPage. The tag assistant fills a TfrmHtml from the library section and
 * puts the built tag into the host's selection.
 */
#include "assistants/htmlmod.h"

#include "assistants/assistantfiles.h"
#include "assistants/assistanthost.h"
#include "assistants/frmdoctype.h"
#include "assistants/frmhtml.h"
#include "assistants/frmhtmlwiz.h"
#include "assistants/frminsimg.h"
#include "assistants/frmlinkdlg.h"
#include "assistants/frmlists.h"
#include "assistants/frmmeta.h"
#include "assistants/generators/doctypegen.h"
#include "assistants/generators/imagegen.h"
#include "assistants/generators/linkgen.h"
#include "assistants/generators/listgen.h"
#include "assistants/generators/metagen.h"
#include "platform/dialogservice.h"
#include "platform/newfiles.h"

namespace qv::assistants {

AssistantContext commandContext(AssistantHost &host, AssistantFiles &files)
{
    // readOutputStyle runs now, so the layout values match the host's state at this call; a caller
    // that moves the selection first must build the context afterwards.
    return {host.dialogParent(), readOutputStyle(host), &files};
}

QString GetDocTypeTag(const AssistantContext &context)
{
    // docTypeLine is the generator; a run that gives no value turns into "".
    return runAssistant<TfrmDocType>(context, docTypeLine).value_or(QString());
}

QString GetMetaTag(const AssistantContext &context, bool charsetOnly)
{
    TfrmMeta dialog(context);
    // Locked before the run, so the dialog opens already restricted to the character set.
    if (charsetOnly)
        dialog.lockToCharacterSet();
    const OutputStyle &style = context.style;
    // style refers into context, which outlives this call, so the lambda's reference stays valid
    // for the whole run.
    return runAssistant(dialog, [&style](const MetaOptions &options) { return metaElement(options, style); })
        .value_or(QString());
}

QString GetLinkTag(const AssistantContext &context, const QString &selection)
{
    const OutputStyle &style = context.style;
    return runAssistant<TfrmLinkDlg>(
               context,
               [&](LinkOptions options) {
                   // The dialog's options do not carry the editor's selection; it is set here so
                   // linkText can wrap it.
                   options.Selection = selection;
                   return linkText(options, style);
               },
               checkLink)
        .value_or(QString());
}

QString GetImageTag(const AssistantContext &context, const QString &selection, const QString &caretIndent)
{
    const OutputStyle &style = context.style;
    return runAssistant<TfrmInsImg>(
               context,
               [&](ImageOptions options) {
                   // Selection and caret indent come from the caller, not from the dialog; the
                   // indent lines up the end of a wrapped link with the caret column.
                   options.Selection = selection;
                   options.CaretIndent = caretIndent;
                   return buildImageTag(options, style);
               },
               checkImage)
        .value_or(QString());
}

QString GetListCode(const AssistantContext &context, const QString &selection)
{
    const OutputStyle &style = context.style;
    const std::optional<QString> list =
        runAssistant<TfrmLists>(context, [&style](const ListOptions &options) { return buildList(options, style); });
    // Only an accepted list goes through listCode, which puts the selection and a CRLF before it;
    // a cancelled run gives "" without the selection.
    return list ? listCode(selection, *list) : QString();
}

bool CreateHtmlPage(const QString &fileName, const HtmlPageOptions &page, AssistantFiles &files,
                    AssistantHost &host, QWidget *messageParent)
{
    QString error;
    NewFiles run;
    // The page text is written as UTF-8 bytes; when put fails, error holds its message, which is
    // shown below the file name.
    if (!run.put(fileName, htmlPageText(page).toUtf8(), &error)) {
        DialogService::messageBox(messageParent,
                                  QStringLiteral("The file %1 could not be written.\n\n%2").arg(fileName, error),
                                  QStringLiteral("Write Failed"), MsgIcon::Warning, BtnOk);
        return false;
    }
    // With a project open the file is added through AddHtmlFile, which opens it; otherwise the
    // host opens it in a tab.
    if (files.ProjectOpen())
        files.AddHtmlFile(fileName, true);
    else
        host.OpenDocument(fileName);
    return true;
}

void RunPageWizard(const AssistantContext &runContext, AssistantHost &host)
{
    // What the wizard's own dialogs make goes into the new page at its first
    // column, whatever the caret column of the current document.
    AssistantContext context = runContext;
    // The indent becomes BlockIndentSize blanks, so a block indent of 4 gives four blanks, in
    // place of the value readOutputStyle took from the current document.
    context.style.IndentText = QString(host.BlockIndentSize(), QLatin1Char(' '));
    TfrmHtmlWiz wizard(context);
    // The commit ignores its text argument and reads the options again. It fails without asking
    // when there are no file services, and when confirmWrite says no. Only then does it write, and
    // a false result keeps the wizard open.
    wizard.setCommit([&](const QString &) {
        const PageWizardOptions options = wizard.options();
        return context.files && wizard.confirmWrite()
            && CreateHtmlPage(options.FileName, pageFromWizard(options), *context.files, host, &wizard);
    });
    // The generator only gives runAssistant its page text; the write happens in the commit set
    // above, and the returned value is dropped.
    runAssistant(wizard, [](const PageWizardOptions &options) { return htmlPageText(pageFromWizard(options)); },
                 checkPageWizard);
}

namespace {

// Runs a filled tag assistant; OK's tag replaces the selection and stays selected.
void runTagAssistant(TfrmHtml &form, AssistantHost &host, const OutputStyle &style)
{
    const std::optional<QString> tag =
        runAssistant(form, [&style](const TagForm &options) { return buildTag(options, style); });
    // An empty tag is not inserted, so the host's selection stays as it was.
    if (tag && !tag->isEmpty())
        host.InsertAtSelection(*tag);
}

} // namespace

void InsertHtmlTag(AssistantHost &host, AssistantFiles &files, TReg *settings, const QString &libraryPath,
                   const QString &tagSection)
{
    // An empty section opens no dialog.
    if (tagSection.isEmpty())
        return;
    const AssistantContext context = commandContext(host, files);
    TfrmHtml form(context, libraryPath, settings);
    form.SetTag(tagSection);
    // The current selection is handed over, so the built tag wraps it in insert mode.
    form.setInsertMode(host.SelectedText());
    runTagAssistant(form, host, context.style);
}

void EditHtmlTagAtCaret(AssistantHost &host, AssistantFiles &files, TReg *settings, const QString &libraryPath)
{
    // "" means no start tag is at the caret, or text is selected.
    const QString tag = host.TagAtCaret();
    if (tag.isEmpty()) {
        DialogService::messageBox(host.dialogParent(),
                                  QStringLiteral("To Edit an Html tag in place, move the cursor within the brackets "
                                                 "of the html tag you would like to edit."),
                                  QStringLiteral("Edit Html Tag"), MsgIcon::Information, BtnOk);
        return;
    }
    // Built after the tag was selected, as the layout values are read then.
    const AssistantContext context = commandContext(host, files);
    TfrmHtml form(context, libraryPath, settings);
    // The section is rebuilt from the tag's name, so <a href="x"> opens section <a>. It comes
    // before LoadTagText because values only go into rows the section gives.
    form.SetTag(QLatin1Char('<') + extractTagName(tag) + QLatin1Char('>'));
    form.LoadTagText(tag);
    runTagAssistant(form, host, context.style);
}

} // namespace qv::assistants
