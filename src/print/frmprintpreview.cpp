#include "print/frmprintpreview.h"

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
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv {

namespace {

enum class Picture { Print, ZoomIn, ZoomOut, Setup };

// The tool bar's pictures where the icon theme has none.
QIcon drawnIcon(Picture picture)
{
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(60, 60, 60);
    p.setPen(QPen(ink, 1.5));
    switch (picture) {
    case Picture::Print:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 2.5, 10, 8));
        p.setBrush(QColor(170, 178, 189));
        p.drawRoundedRect(QRectF(2.5, 9.5, 19, 9), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 15.5, 10, 6));
        break;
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
    auto *action = new QAction(QIcon::fromTheme(QLatin1String(themeName), drawnIcon(picture)), caption, parent);
    action->setObjectName(QLatin1String(name));
    action->setToolTip(hint.isEmpty() ? caption : hint);
    action->setStatusTip(hint);
    return action;
}

} // namespace

TfrmPrintPreview::TfrmPrintPreview(QPrinter &printer, DocumentPrintout &printout, QWidget *parent)
    : QDialog(parent), m_printer(printer), m_printout(printout)
{
    setObjectName(QStringLiteral("frmPrintPreview"));
    setWindowTitle(QStringLiteral("Print Preview"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    resize(600, 440);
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
        if (QWidget *button = toolBar->widgetForAction(action))
            button->setMinimumSize(68, 36);
    }

    m_editPage = new QLineEdit(QStringLiteral("Page 1 of 1"), this);
    m_editPage->setObjectName(QStringLiteral("EditPage"));
    m_editPage->setReadOnly(true);
    m_editPage->setEnabled(false);
    m_editPage->setFrame(false);
    m_editPage->setFixedWidth(89);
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
    m_preview->viewport()->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(panel);
    layout->addWidget(m_preview, 1);
}

void TfrmPrintPreview::setScale(int percent)
{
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

void TfrmPrintPreview::showCounter(int page)
{
    const int pages = qMax(1, PageCount());
    m_upDownPosition = qBound(1, page, pages);
    m_upDownPrevious->setEnabled(m_upDownPosition > 1);
    m_upDownNext->setEnabled(m_upDownPosition < pages);
    m_editPage->setText(QStringLiteral("Page %1 of %2").arg(m_upDownPosition).arg(PageCount()));
}

bool TfrmPrintPreview::countPages()
{
    int pages = 0;
    {
        TPrintWait wait(TPrintWait::CountingLabel(m_printout.documentName()), this);
        pages = m_printout.pageCount(&m_printer, wait.stop());
    }
    m_preview->setPageCount(pages);
    showCounter(CurrentPage());
    if (pages > 0)
        return true;
    // Closed once the window's own loop runs: it may be showing still.
    QTimer::singleShot(0, this, &TfrmPrintPreview::reject);
    return false;
}

void TfrmPrintPreview::FormShow()
{
    countPages();
}

void TfrmPrintPreview::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TfrmPrintPreview::UpDown1Click(int position)
{
    const int pages = qMax(1, PageCount());
    if (position < 1 || position > pages)
        return;
    m_preview->setCurrentPage(position);
    showCounter(position);
}

void TfrmPrintPreview::ActionZoomInExecute()
{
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
        QPrintDialog dialog(&m_printer, this);
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    if (!DocumentPrinting::PrintWithProgress(m_printout, m_printer, this) && m_printout.stopped())
        return;
    reject();
}

void TfrmPrintPreview::ActionSetupExecute()
{
    if (DocumentPrinting::RunPrinterSetup(m_printer, this))
        countPages();
}

bool TfrmPrintPreview::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        ActionZoomInExecute();
    return QDialog::eventFilter(watched, event);
}

} // namespace qv
