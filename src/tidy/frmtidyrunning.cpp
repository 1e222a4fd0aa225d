/*
 * Builds the non-modal progress window. Its Stop button, Escape and the close box all end in the
 * stopRequested signal, and setActivity replaces the text above the busy bar.
 */
#include "tidy/frmtidyrunning.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv::tidy {

TfrmTidyRunning::TfrmTidyRunning(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTidyRunning"));
    setWindowTitle(QStringLiteral("HTML Tidy"));
    setModal(false);

    m_activity = new QLabel(this);
    m_activity->setObjectName(QStringLiteral("LabelActivity"));
    m_activity->setMinimumWidth(320);
    m_activity->setWordWrap(true);
    auto *busy = new QProgressBar(this);
    busy->setObjectName(QStringLiteral("BarBusy"));
    // A range of 0 to 0 turns the bar into an endless busy indicator with no percentage.
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    auto *stop = new QPushButton(QStringLiteral("Stop"), this);
    stop->setObjectName(QStringLiteral("ButtonStop"));
    connect(stop, &QPushButton::clicked, this, &TfrmTidyRunning::stopRequested);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_activity);
    layout->addWidget(busy);
    layout->addWidget(stop, 0, Qt::AlignHCenter);
}

void TfrmTidyRunning::setActivity(const QString &text)
{
    m_activity->setText(text);
}

// Escape and the close box both call reject. Here reject only emits stopRequested and does not
// hide the window.
void TfrmTidyRunning::reject()
{
    emit stopRequested();
}

} // namespace qv::tidy
