#pragma once
// THtmlMod, the HTML assistants' module: one launcher per dialog, each
// building its dialog on the command's context, running it and handing back
// its text ("" when cancelled); the page wizard, which writes a new page
// (CreateHtmlPage); and the tag assistant in its two modes. Stateless: the
// commands (app/assistantcommands.cpp) and the page wizard's buttons call
// these.
#include "assistants/assistantdialog.h"
#include "assistants/generators/pagegen.h"

#include <QString>

namespace qv {
class TReg;
}

namespace qv::assistants {

class AssistantHost;

// What a command builds its assistant on: the main window as owner, the
// layout values read now, the file services.
AssistantContext commandContext(AssistantHost &host, AssistantFiles &files);

// One DOCTYPE line.
QString GetDocTypeTag(const AssistantContext &context);
// One meta element; charsetOnly locks the type on "Character Set".
QString GetMetaTag(const AssistantContext &context, bool charsetOnly);
// A link or anchor around selection.
QString GetLinkTag(const AssistantContext &context, const QString &selection);
// An image (maybe a link) followed by selection; caretIndent: blanks up to
// the caret column, the indent of a wrapped link's end.
QString GetImageTag(const AssistantContext &context, const QString &selection, const QString &caretIndent);
// The selection, CRLF, then the list; the line break also when nothing is
// selected.
QString GetListCode(const AssistantContext &context, const QString &selection);

// Writes the page skeleton to fileName in one safe write (all or nothing),
// then adds it to the open project (which opens it) or opens it in a tab.
// A file that cannot be written is reported on messageParent and false
// returned; nothing is added or opened.
bool CreateHtmlPage(const QString &fileName, const HtmlPageOptions &page, AssistantFiles &files,
                    AssistantHost &host, QWidget *messageParent);
// "Basic Page Wizard": runs the wizard; its Finish writes the page through
// CreateHtmlPage, and a page that cannot be written keeps the wizard open.
void RunPageWizard(const AssistantContext &context, AssistantHost &host);

// The tag assistant in insert mode: a tag of the library's section around
// the current selection, inserted and left selected.
void InsertHtmlTag(AssistantHost &host, AssistantFiles &files, TReg *settings, const QString &libraryPath,
                   const QString &tagSection);
// "Edit Html Tag": the start tag at the caret, rebuilt in its place and left
// selected. Without one (text selected, the caret in no start tag) a message
// says how to use it.
void EditHtmlTagAtCaret(AssistantHost &host, AssistantFiles &files, TReg *settings, const QString &libraryPath);

} // namespace qv::assistants
