/*
 * Ties an editor's signals to a TEasyEditEvents receiver through one child QObject per editor,
 * found again by its object name. Binding first undoes any earlier binding, so an editor feeds at
 * most one receiver. Each connection uses that child as its context, so deleting the child breaks
 * every connection at once. The lambdas keep the receiver as a plain pointer.
 */
#include "editor/easyeditevents.h"

#include "editor/easyedit.h"

namespace qv {

namespace {
// The object name by which unbindEditorEvents finds the binding among the editor's direct
// children.
const char BindingName[] = "EasyEditEventBinding";
}

void unbindEditorEvents(TEasyEdit *editor)
{
    // The connections live on a child object, so removing it ends exactly
    // this binding and leaves other connections of the editor alone.
    delete editor->findChild<QObject *>(QLatin1String(BindingName), Qt::FindDirectChildrenOnly);
}

void bindEditorEvents(TEasyEdit *editor, TEasyEditEvents *receiver)
{
    // Dropped first, so a second bind replaces the receiver instead of adding to it.
    unbindEditorEvents(editor);
    // A null receiver therefore only unbinds.
    if (!receiver)
        return;
    // Owned by the editor, so the connections also end when the editor goes.
    auto *binding = new QObject(editor);
    binding->setObjectName(QLatin1String(BindingName));
    QObject::connect(editor, &TEasyEdit::keyDown, binding,
                     [receiver](TEasyEdit *e, QKeyEvent *k) { receiver->EasyMdiKeyDown(e, k); });
    QObject::connect(editor, &TEasyEdit::keyUp, binding,
                     [receiver](TEasyEdit *e, QKeyEvent *k) { receiver->EasyMdiKeyUp(e, k); });
    QObject::connect(editor, &TEasyEdit::keyPressed, binding,
                     [receiver](TEasyEdit *e, QChar c) { receiver->EasyMdiKeyPress(e, c); });
    QObject::connect(editor, &TEasyEdit::caretOrSelectionChanged, binding,
                     [receiver](TEasyEdit *e) { receiver->EasyMdiSelectionChanged(e); });
    QObject::connect(editor, &TEasyEdit::sourceChanged, binding,
                     [receiver](TEasyEdit *e) { receiver->EasyMdiSourceChanged(e); });
    QObject::connect(editor, &TEasyEdit::exitEditor, binding,
                     [receiver](TEasyEdit *e) { receiver->EasyMdiExit(e); });
    // The signal passes the hint by pointer, and the handler gets it as a reference, so whatever
    // the receiver writes lands in the caller's string.
    QObject::connect(editor, &TEasyEdit::scrollHint, binding,
                     [receiver](TEasyEdit *e, int line, QString *hint) { receiver->EasyMdiScrollHint(e, line, *hint); });
    QObject::connect(editor, &TEasyEdit::popupDropped, binding,
                     [receiver](TEasyEdit *e) { receiver->EasyMdiPopupDropped(e); });
    QObject::connect(editor, &TEasyEdit::beforeInsertPopup, binding,
                     [receiver](TEasyEdit *e, QString *text) { receiver->EasyMdiBeforeInsertPopup(e, *text); });
    QObject::connect(editor, &TEasyEdit::afterInsertPopup, binding,
                     [receiver](TEasyEdit *e) { receiver->EasyMdiAfterInsertPopup(e); });
}

} // namespace qv
