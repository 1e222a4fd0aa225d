#pragma once
// The receiver of an editor's events: the main window implements it and binds
// every document editor (and its template editor) to itself. Every handler
// does nothing unless overridden.
#include <QString>

class QKeyEvent;
class QChar;

namespace qv {

class TEasyEdit;

class TEasyEditEvents
{
public:
    virtual ~TEasyEditEvents() = default;

    virtual void EasyMdiKeyDown(TEasyEdit *sender, QKeyEvent *event) {}
    virtual void EasyMdiKeyUp(TEasyEdit *sender, QKeyEvent *event) {}
    virtual void EasyMdiKeyPress(TEasyEdit *sender, QChar key) {}
    virtual void EasyMdiSelectionChanged(TEasyEdit *sender) {}
    virtual void EasyMdiSourceChanged(TEasyEdit *sender) {}
    virtual void EasyMdiExit(TEasyEdit *sender) {}
    virtual void EasyMdiScrollHint(TEasyEdit *sender, int topLine, QString &hint) {}
    virtual void EasyMdiPopupDropped(TEasyEdit *sender) {}
    virtual void EasyMdiBeforeInsertPopup(TEasyEdit *sender, QString &text) {}
    virtual void EasyMdiAfterInsertPopup(TEasyEdit *sender) {}
};

// Connects every event of editor to receiver, replacing an earlier binding.
// The receiver must outlive the editor or unbind it first.
void bindEditorEvents(TEasyEdit *editor, TEasyEditEvents *receiver);
void unbindEditorEvents(TEasyEdit *editor);

} // namespace qv
