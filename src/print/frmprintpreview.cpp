/*
 * A modal, maximised preview window that shows the printout's pages in a PrintPagesView, with a
 * tool bar, a page counter and a pair of arrows. On first show it counts pages in a blocking wait
 * until the first page is ready. After that it counts in slices from a zero-interval timer,
 * growing the view and counter as pages arrive, and shows a progress window once counting runs
 * long. Printing and page set-up pause the count; a confirmed set-up restarts it, otherwise it
 * resumes. A left click on the pages zooms in.
 */
#include "print/frmprintpreview.h"

#include "platform/frmprogress.h"
#include "platform/longworkwait.h"
#include "print/documentprinting.h"
#include "print/printpagesview.h"
#include "print/printrender.h"
#include "print/printwait.h"

#include <QAction>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv {

namespace {

// A slice of the count asks this many times whether to stop (after every
// 256 lines, or piece of a long line): a few tens of milliseconds between
// the window's events.
constexpr int QuestionsPerSlice = 8;

// The page counter's width as designed.
constexpr int CounterWidth = 89;

// Selects which of the four fallback pictures drawnIcon paints.
enum class Picture { Print, ZoomIn, ZoomOut, Setup };

// The tool bar's pictures where the icon theme has none.
QIcon drawnIcon(Picture picture)
{
    // Drawn in dark grey ink on a transparent 24x24 pixmap; the tool bar shows it at 20x20.
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(60, 60, 60);
    p.setPen(QPen(ink, 1.5));
    switch (picture) {
    // A sheet above, the printer body, and a sheet coming out below.
    case Picture::Print:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 2.5, 10, 8));
        p.setBrush(QColor(170, 178, 189));
        p.drawRoundedRect(QRectF(2.5, 9.5, 19, 9), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 15.5, 10, 6));
        break;
    // Both zoom pictures share the lens and handle; only ZoomIn adds the vertical stroke that
    // turns the minus into a plus.
    case Picture::ZoomIn:
    case Picture::ZoomOut:
        p.setBrush(QColor(225, 236, 248));
        p.drawEllipse(QPointF(10, 10), 7, 7);
        p.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(15.5, 15.5), QPointF(21, 21));
        p.setPen(QPen(ink, 1.8));
        p.drawLine(QPointF(6.5, 10), QPointF(13.5, 10));
        if (picture == Picture::ZoomIn)
            p.drawLine(QPointF(10, 6.5), QPointF(10, 13.5));
        break;
    // A page with its top right corner cut, ruled with four lines at y 9, 12, 15 and 18.
    case Picture::Setup: {
        QPainterPath page;
        page.moveTo(5, 2.5);
        page.lineTo(15, 2.5);
        page.lineTo(19.5, 7);
        page.lineTo(19.5, 21.5);
        page.lineTo(5, 21.5);
        page.closeSubpath();
        p.setBrush(Qt::white);
        p.drawPath(page);
        p.setPen(QPen(QColor(120, 120, 120), 1));
        for (int y = 9; y <= 18; y += 3)
            p.drawLine(QPointF(8, y), QPointF(17, y));
        break;
    }
    }
    return QIcon(pixmap);
}

QAction *toolAction(QObject *parent, const char *name, const QString &caption, const QString &hint,
                    const char *themeName, Picture picture)
{
    // The theme's icon of that name wins; the drawn picture is only the fallback.
    auto *action = new QAction(QIcon::fromTheme(QLatin1String(themeName), drawnIcon(picture)), caption, parent);
    action->setObjectName(QLatin1String(name));
    // An empty hint makes the tool tip the caption and leaves the status tip empty, as for Printer
    // Setup.
    action->setToolTip(hint.isEmpty() ? caption : hint);
    action->setStatusTip(hint);
    return action;
}

} // namespace

// Builds the tool bar, the read-only counter, the arrows and the page view. Counting starts at
// first show, not here.
TfrmPrintPreview::TfrmPrintPreview(QPrinter &printer, DocumentPrintout &printout, QWidget *parent)
    : QDialog(parent), m_printer(printer), m_printout(printout)
{
    setObjectName(QStringLiteral("frmPrintPreview"));
    setWindowTitle(QStringLiteral("Print Preview"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    resize(600, 440);
    // Opens maximised; 600x440 is the size it takes when restored.
    setWindowState(Qt::WindowMaximized);

    auto *actionPrint = toolAction(this, "ActionPrint", QStringLiteral("Print"), QStringLiteral("Print Document"),
                                   "document-print", Picture::Print);
    auto *actionZoomIn = toolAction(this, "ActionZoomIn", QStringLiteral("Zoom In"), QStringLiteral("Zoom in 10%"),
                                    "zoom-in", Picture::ZoomIn);
    auto *actionZoomOut = toolAction(this, "ActionZoomOut", QStringLiteral("Zoom Out"),
                                     QStringLiteral("Zoom Out 10%"), "zoom-out", Picture::ZoomOut);
    auto *actionSetup = toolAction(this, "ActionSetup", QStringLiteral("Printer Setup"), QString(),
                                   "document-page-setup", Picture::Setup);
    connect(actionPrint, &QAction::triggered, this, &TfrmPrintPreview::ActionPrintExecute);
    connect(actionZoomIn, &QAction::triggered, this, &TfrmPrintPreview::ActionZoomInExecute);
    connect(actionZoomOut, &QAction::triggered, this, &TfrmPrintPreview::ActionZoomOutExecute);
    connect(actionSetup, &QAction::triggered, this, &TfrmPrintPreview::ActionSetupExecute);

    auto *toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("ToolBar"));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolBar->setIconSize(QSize(20, 20));
    for (QAction *action : {actionPrint, actionZoomIn, actionZoomOut, actionSetup}) {
        toolBar->addAction(action);
        // A minimum size keeps room for labels shown under the icons.
        if (QWidget *button = toolBar->widgetForAction(action))
            button->setMinimumSize(68, 36);
    }

    m_editPage = new QLineEdit(QStringLiteral("Page 1 of 1"), this);
    m_editPage->setObjectName(QStringLiteral("EditPage"));
    m_editPage->setReadOnly(true);
    // Disabled so that it takes no focus or input; the palette below gives the disabled look a
    // button face with normal text colour.
    m_editPage->setEnabled(false);
    m_editPage->setFrame(false);
    m_editPage->setFixedWidth(CounterWidth);
    m_editPage->setAlignment(Qt::AlignCenter);
    QPalette face = m_editPage->palette();
    face.setColor(QPalette::Disabled, QPalette::Base, face.color(QPalette::Button));
    face.setColor(QPalette::Disabled, QPalette::Text, face.color(QPalette::Active, QPalette::WindowText));
    m_editPage->setPalette(face);

    // The horizontal up-down control: one arrow back, one on, no wrapping.
    auto *upDown = new QWidget(this);
    upDown->setObjectName(QStringLiteral("UpDown1"));
    m_upDownPrevious = new QToolButton(upDown);
    m_upDownPrevious->setObjectName(QStringLiteral("UpDown1Previous"));
    m_upDownPrevious->setArrowType(Qt::LeftArrow);
    m_upDownNext = new QToolButton(upDown);
    m_upDownNext->setObjectName(QStringLiteral("UpDown1Next"));
    m_upDownNext->setArrowType(Qt::RightArrow);
    auto *upDownLayout = new QHBoxLayout(upDown);
    upDownLayout->setContentsMargins(0, 0, 0, 0);
    upDownLayout->setSpacing(0);
    upDownLayout->addWidget(m_upDownPrevious);
    upDownLayout->addWidget(m_upDownNext);
    // Each arrow asks for one page from the stored position. UpDown1Click refuses anything outside
    // 1 to the page count, so the arrows never wrap.
    connect(m_upDownPrevious, &QToolButton::clicked, this, [this] { UpDown1Click(m_upDownPosition - 1); });
    connect(m_upDownNext, &QToolButton::clicked, this, [this] { UpDown1Click(m_upDownPosition + 1); });

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto *panelLayout = new QHBoxLayout(panel);
    panelLayout->setContentsMargins(2, 0, 2, 0);
    panelLayout->addWidget(toolBar);
    panelLayout->addSpacing(8);
    panelLayout->addWidget(m_editPage);
    panelLayout->addWidget(upDown);
    panelLayout->addStretch(1);

    // One column of pages, painted as they come into view.
    m_preview = new PrintPagesView(printer, printout, this);
    m_preview->setObjectName(QStringLiteral("EasyPrintPreview"));
    m_preview->setZoom(m_scale / 100.0);
    // Scrolling to another page moves the counter along.
    connect(m_preview, &PrintPagesView::currentPageChanged, this, [this](int page) { showCounter(page); });
    // Clicks on the pages reach eventFilter, which zooms in on a left release.
    m_preview->viewport()->installEventFilter(this);

    m_counting = new QTimer(this);
    // An interval of 0 runs a slice whenever the event loop has no other work, so the window keeps
    // answering between slices.
    m_counting->setInterval(0);
    connect(m_counting, &QTimer::timeout, this, &TfrmPrintPreview::countSlice);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(panel);
    layout->addWidget(m_preview, 1);
}

void TfrmPrintPreview::setScale(int percent)
{
    // Out-of-range requests are clamped to MinScale..MaxScale, not refused.
    m_scale = qBound(MinScale, percent, MaxScale);
    m_preview->setZoom(m_scale / 100.0);
}

int TfrmPrintPreview::PageCount() const
{
    return m_preview->pageCount();
}

int TfrmPrintPreview::CurrentPage() const
{
    return m_preview->currentPage();
}

QString TfrmPrintPreview::PageCounterText() const
{
    return m_editPage->text();
}

bool TfrmPrintPreview::Counting() const
{
    return m_printout.counting();
}

void TfrmPrintPreview::showCounter(int page)
{
    // The position is clamped to 1..pages, with at least one page, so while one page or none is
    // known both arrows are disabled.
    const int pages = qMax(1, PageCount());
    m_upDownPosition = qBound(1, page, pages);
    m_upDownPrevious->setEnabled(m_upDownPosition > 1);
    m_upDownNext->setEnabled(m_upDownPosition < pages);
    // An ellipsis after the total marks a count still running, as in "Page 3 of 12…".
    const QString counted = QString::number(PageCount()) + (Counting() ? QStringLiteral("\u2026") : QString());
    m_editPage->setText(QStringLiteral("Page %1 of %2").arg(m_upDownPosition).arg(counted));
    // Its designed width, or more where the text needs it: a number of
    // pages is never cut off.
    const int textWidth = m_editPage->fontMetrics().horizontalAdvance(m_editPage->text());
    // Two average characters of slack are added beyond the text's width, and the result never
    // drops below CounterWidth.
    m_editPage->setFixedWidth(qMax(CounterWidth, textWidth + 2 * m_editPage->fontMetrics().averageCharWidth()));
}

bool TfrmPrintPreview::countPages()
{
    // Stops any running slice first, so a recount after set-up does not interleave with the old
    // count.
    m_counting->stop();
    m_printout.startCount(&m_printer);
    m_countClock.start();
    bool cancelled = false;
    {
        // Until the first page is whole; a long one waits with Cancel.
        TPrintWait wait(TPrintWait::CountingLabel(m_printout.documentName()), this);
        const PrintStop stop = wait.stop();
        // This call blocks until the user cancels through the wait window or the first page is
        // ready; the remaining pages are counted later in slices.
        m_printout.countOn([&](int done, int total) { return stop(done, total) || m_printout.pagesReady() > 0; });
        cancelled = wait.Cancelled();
    }
    // Cancelled, or no page at all: the preview closes.
    if (cancelled || m_printout.pagesReady() == 0) {
        // Closed once the window's own loop runs: it may be showing still.
        QTimer::singleShot(0, this, &TfrmPrintPreview::reject);
        return false;
    }
    // setPageCount replaces any count from before a set-up change; the slices after this only grow
    // it.
    m_preview->setPageCount(m_printout.pagesReady());
    showCounter(CurrentPage());
    resumeCount();
    return true;
}

void TfrmPrintPreview::countSlice()
{
    int questions = 0;
    int done = 0;
    int total = 0;
    // The callback is asked repeatedly during counting. Returning true after QuestionsPerSlice
    // questions ends this slice, and the last lines done and total are kept for the progress bar.
    m_printout.countOn([&](int linesDone, int lines) {
        done = linesDone;
        total = lines;
        return ++questions > QuestionsPerSlice;
    });
    // Counting finished within this slice: stop the timer and show the final count.
    if (!Counting()) {
        m_counting->stop();
        showCountEnd();
        return;
    }
    m_preview->growPageCount(m_printout.pagesReady());
    showCounter(CurrentPage());
    // The progress window appears at most once, and only after counting has run for
    // ShowAfterMilliseconds since countPages started.
    if (!m_countProgress && m_countClock.elapsed() >= TLongWorkWait::ShowAfterMilliseconds) {
        m_countProgress = TPrintWait::CountingWindow(m_printout.documentName(), this);
        connect(m_countProgress, &TfrmProgress::cancelRequested, this, &TfrmPrintPreview::cancelCount);
    }
    // total stays 0 if the callback was never asked, and the bar is left alone then.
    if (m_countProgress && total > 0) {
        m_countProgress->ProgressBar()->setRange(0, total);
        m_countProgress->ProgressBar()->setValue(done);
    }
}

void TfrmPrintPreview::showCountEnd()
{
    if (m_countProgress)
        m_countProgress->deleteLater();
    m_preview->growPageCount(m_printout.pagesReady());
    // The pages painted so far left out the number of pages.
    m_preview->repaintPages();
    showCounter(CurrentPage());
}

void TfrmPrintPreview::cancelCount()
{
    m_counting->stop();
    // deleteLater, since this slot runs from the progress window's own cancelRequested signal.
    if (m_countProgress)
        m_countProgress->deleteLater();
    // A page count of zero drops the pages shown before the window closes.
    m_preview->setPageCount(0);
    showCounter(CurrentPage());
    reject();
}

void TfrmPrintPreview::pauseCount()
{
    m_counting->stop();
    // Printing shows its own progress.
    if (m_countProgress)
        m_countProgress->deleteLater();
}

// Runs after a print or set-up is given up, and after the first page of a count.
void TfrmPrintPreview::resumeCount()
{
    // A print given up may have ended the count meanwhile.
    if (Counting())
        m_counting->start();
    else
        showCountEnd();
}

void TfrmPrintPreview::FormShow()
{
    countPages();
}

void TfrmPrintPreview::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first show counts pages; a window shown again after being hidden keeps its count.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TfrmPrintPreview::UpDown1Click(int position)
{
    const int pages = qMax(1, PageCount());
    // Out-of-range positions are ignored, so the arrows never wrap.
    if (position < 1 || position > pages)
        return;
    m_preview->setCurrentPage(position);
    showCounter(position);
}

void TfrmPrintPreview::ActionZoomInExecute()
{
    // Steps up by ScaleStep while below MaxScale; setScale clamps the last step.
    if (m_scale < MaxScale)
        setScale(m_scale + ScaleStep);
}

void TfrmPrintPreview::ActionZoomOutExecute()
{
    if (m_scale > MinScale)
        setScale(m_scale - ScaleStep);
}

void TfrmPrintPreview::ActionPrintExecute()
{
    // A printer with nowhere to print to (no printer installed and no file
    // chosen yet) asks where to print first.
    if (!DocumentPrinting::HasDestination(m_printer)) {
        // Cancelling this dialog prints nothing and leaves the count running.
        QPrintDialog dialog(&m_printer, this);
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    // Printing counts what is left itself, waiting with Cancel.
    pauseCount();
    // Only a print the user stopped keeps the preview open and resumes counting. A finished print,
    // or a failure already reported in a message, closes the window.
    if (!DocumentPrinting::PrintWithProgress(m_printout, m_printer, this) && m_printout.stopped()) {
        resumeCount();
        return;
    }
    reject();
}

void TfrmPrintPreview::ActionSetupExecute()
{
    pauseCount();
    // A confirmed set-up may change the page size, so the count starts over; otherwise the paused
    // count goes on.
    if (DocumentPrinting::RunPrinterSetup(m_printer, this))
        countPages();
    else
        resumeCount();
}

bool TfrmPrintPreview::eventFilter(QObject *watched, QEvent *event)
{
    // Each left release on the pages zooms in by one step, and the event still passes on so the
    // view sees it too.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        ActionZoomInExecute();
    return QDialog::eventFilter(watched, event);
}

} // namespace qv
