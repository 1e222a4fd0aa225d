#include "app/statusbarpanels.h"

#include "app/statuspanels.h"
#include "editor/easyedit.h"
#include "text/easyeditsource.h"

#include <QFontMetrics>
#include <QLabel>
#include <QStatusBar>
#include <algorithm>

namespace qv {

namespace {

struct PanelLayout
{
    int width;
    Qt::Alignment alignment;
};
const PanelLayout kPanels[StatusPanels::PanelCount] = {
    {100, Qt::AlignCenter}, {60, Qt::AlignCenter}, {60, Qt::AlignCenter},
    {140, Qt::AlignLeft | Qt::AlignVCenter}, {200, Qt::AlignLeft | Qt::AlignVCenter},
};

// The longest text each fixed panel shows: a caret far down a long file, the
// longer mode, and the size of the largest file the editor opens.
QString longestText(int panel)
{
    switch (panel) {
    case 0: return caretPanelText(9999999, 99999);
    case 1: return insertModePanelText(true);
    case 2: return modifiedPanelText(true);
    case 3: return sizePanelText(268435456);
    default: return QString();
    }
}

// The designed width, or more where the bar's font needs it for the panel's
// longest text, its frame and the indent of left-aligned text.
int panelWidth(const QLabel *label, int panel)
{
    const QFontMetrics metrics(label->font());
    const int needed = metrics.horizontalAdvance(longestText(panel)) + metrics.horizontalAdvance(QLatin1Char('x')) +
                       2 * label->frameWidth();
    return std::max(kPanels[panel].width, needed);
}
// What the path may not use of the bar's width: the four other panels and
// their borders.
constexpr int kPathWidthReserve = 225;

} // namespace

StatusPanels::StatusPanels(QStatusBar *bar) : QObject(bar), m_bar(bar)
{
    bar->setSizeGripEnabled(false);
    for (int i = 0; i < PanelCount; ++i) {
        auto *label = new QLabel(bar);
        label->setObjectName(QStringLiteral("StatPanel%1").arg(i));
        label->setAlignment(kPanels[i].alignment);
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        // Filling its own background, a panel that takes new text repaints
        // alone, not the bar and the window behind it.
        label->setAutoFillBackground(true);
        // A panel of fixed size takes new text without a new layout of the
        // bar (and a repaint of all of it), which matters on every keystroke.
        if (i < PanelCount - 1)
            label->setFixedSize(panelWidth(label, i), label->sizeHint().height());
        else {
            // The path's text never widens the bar: it is shortened to fit.
            label->setMinimumWidth(kPanels[i].width);
            label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        }
        bar->addPermanentWidget(label, i == PanelCount - 1 ? 1 : 0);
        m_panels[i] = label;
    }
}

QString StatusPanels::text(int panel) const
{
    return m_panels[panel]->text();
}

void StatusPanels::ShowCaretAndSize(const TEasyEdit &editor)
{
    m_panels[0]->setText(caretPanelText(editor.caretLine(), editor.caretColumn()));
    // The source keeps its size with every change: a loading file is neither
    // copied nor finished for it.
    m_panels[3]->setText(sizePanelText(editor.source()->fileSize()));
}

void StatusPanels::ShowInsertMode(const TEasyEdit &editor)
{
    m_panels[1]->setText(insertModePanelText(editor.overwriteMode()));
}

void StatusPanels::ShowModifiedState(const TEasyEdit &editor)
{
    m_panels[2]->setText(modifiedPanelText(editor.source()->modified()));
}

void StatusPanels::ShowDocumentPath(const QString &documentName)
{
    QLabel *path = m_panels[4];
    const QFontMetrics metrics(path->font());
    // Once the bar is laid out the panel's own room counts; before, the
    // bar's width less the other panels.
    const int available = m_bar->isVisible() ? path->contentsRect().width() - 2 * metrics.horizontalAdvance(QLatin1Char(' '))
                                             : m_bar->width() - kPathWidthReserve;
    m_panels[4]->setText(shortenPath(documentName, available,
                                     [&metrics](const QString &s) { return metrics.horizontalAdvance(s); }));
}

void StatusPanels::ClearStatusPanels()
{
    for (QLabel *label : m_panels)
        label->clear();
}

} // namespace qv
