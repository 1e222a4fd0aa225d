#pragma once
// The main window's status bar Stat with its five panels, filled from the
// current document's editor.
#include <QObject>
#include <QString>

class QLabel;
class QStatusBar;

namespace qv {

class TEasyEdit;

// The status bar Stat with its five panels.
class StatusPanels : public QObject
{
    Q_OBJECT
public:
    static constexpr int PanelCount = 5;
    // The panels go on bar as permanent labels named StatPanel0 ... StatPanel4.
    explicit StatusPanels(QStatusBar *bar);

    QString text(int panel) const;
    QLabel *panel(int panel) const { return m_panels[panel]; }

    // Panels 0 and 3.
    void ShowCaretAndSize(const TEasyEdit &editor);
    void ShowInsertMode(const TEasyEdit &editor);
    void ShowModifiedState(const TEasyEdit &editor);
    // Panel 4: the name shortened to the bar's width less the four other panels.
    void ShowDocumentPath(const QString &documentName);
    void ClearStatusPanels();

private:
    QStatusBar *m_bar;
    QLabel *m_panels[PanelCount];
};

} // namespace qv
