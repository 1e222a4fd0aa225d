/*
 * Builds the non-modal progress window: a caption, a bar, a detail line that starts hidden, and
 * Cancel, all in a fixed-size column. SetProgress sets the bar and, through SetDetail, the detail
 * line. Cancel, Escape (through reject) and closing the window only emit cancelRequested. The
 * dialog never closes itself on them, so what follows is up to whoever handles the signal.
 */
#include "platform/frmprogress.h"

#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

TfrmProgress::TfrmProgress(const QString &label, QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmProgress"));
    setWindowTitle(QStringLiteral("Progress"));
    setModal(false);
    // No border icons: Cancel (or Escape) is the way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto *caption = new QLabel(label, this);
    caption->setObjectName(QStringLiteral("LabelProgress"));
    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("ProgressBar"));
    // A range of 0 to 0 shows a busy bar until a file count is known.
    m_progressBar->setRange(0, 0);
    m_progressBar->setTextVisible(false);
    m_labelFile = new QLabel(this);
    m_labelFile->setObjectName(QStringLiteral("LabelFile"));
    // This width is also the budget that SetProgress uses to elide the path.
    m_labelFile->setMinimumWidth(360);
    m_labelFile->setTextFormat(Qt::PlainText);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("ButCancel"));
    connect(cancel, &QPushButton::clicked, this, &TfrmProgress::cancelRequested);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(m_progressBar);
    layout->addWidget(m_labelFile);
    layout->addWidget(cancel, 0, Qt::AlignHCenter);
    // The window resizes to its contents as the detail line is shown or hidden.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_labelFile->hide();
}

void TfrmProgress::SetDetail(const QString &text)
{
    m_labelFile->setText(text);
    m_labelFile->setVisible(!text.isEmpty());
}

void TfrmProgress::SetProgress(int filesDone, int fileCount, const QString &currentFile)
{
    // A count of zero or less puts the busy bar back and leaves the detail line as it is.
    if (fileCount <= 0) {
        m_progressBar->setRange(0, 0);
        return;
    }
    m_progressBar->setRange(0, fileCount);
    m_progressBar->setValue(filesDone);
    const QString count = QStringLiteral("%1 of %2 files").arg(filesDone).arg(fileCount);
    if (currentFile.isEmpty()) {
        SetDetail(count);
        return;
    }
    // A long path is cut in its middle.
    const QFontMetrics metrics = m_labelFile->fontMetrics();
    // The path gets what is left of the label's minimum width after the text "3 of 10 files: ", so
    // the whole line fits that width.
    const QString shown = metrics.elidedText(QDir::toNativeSeparators(currentFile), Qt::ElideMiddle,
                                             m_labelFile->minimumWidth() - metrics.horizontalAdvance(count + QStringLiteral(": ")));
    SetDetail(count + QStringLiteral(": ") + shown);
}

void TfrmProgress::reject()
{
    // Escape does not hide the dialog, because the default reject is not called.
    emit cancelRequested();
}

void TfrmProgress::closeEvent(QCloseEvent *event)
{
    // Ignoring the event keeps the window open.
    event->ignore();
    emit cancelRequested();
}

} // namespace qv
