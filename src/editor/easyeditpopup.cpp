// The pop-up list at the caret: its lines, the choice and what is inserted.
#include "editor/easyedit.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QSizeGrip>

namespace qv {

void TEasyEdit::showPopupList(const QStringList &lines)
{
    closePopup();
    m_popupIndex = -1;
    m_popup = new QListWidget(this);
    m_popup->setObjectName(QStringLiteral("EasyEditPopupList"));
    m_popup->setWindowFlags(Qt::Popup);
    // A window of its own takes no font from the editor by itself; lines
    // padded into columns need the editor's fixed pitch.
    m_popup->setFont(font());
    m_popup->addItems(lines);
    if (!lines.isEmpty())
        m_popup->setCurrentRow(0);
    // The user may make the list wider or taller by its corner.
    auto *grip = new QSizeGrip(m_popup);
    grip->setObjectName(QStringLiteral("EasyEditPopupGrip"));
    grip->resize(grip->sizeHint());
    m_popup->installEventFilter(this);
    connect(m_popup, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        choosePopupEntry(m_popup->row(item));
    });
    const QRect caret = caretRect();
    m_popup->move(viewport()->mapToGlobal(caret.bottomLeft()));
    // The grip takes the corner it is nearest to for the one it drags: kept
    // in the lower right quarter, it always drags the bottom right corner
    // (in a list shorter than two grips it moved the top edge instead).
    m_popup->setMinimumSize(2 * grip->width(), 2 * grip->height());
    // As high as its lines need, up to about ten of them.
    const int rows = qBound(1, int(lines.size()), 10);
    const int height = rows * qMax(1, m_popup->sizeHintForRow(0)) + 2 * m_popup->frameWidth();
    m_popup->resize(qMax(240, m_popup->sizeHintForColumn(0) + 24), qMax(height, m_popup->minimumHeight()));
    m_popup->show();
    m_popup->setFocus();
    emit popupDropped(this);
}

void TEasyEdit::choosePopupEntry(int index)
{
    if (!m_popup || index < 0 || index >= m_popup->count())
        return;
    m_popupIndex = index;
    QString text = m_popup->item(index)->text();
    closePopup();
    emit beforeInsertPopup(this, &text);
    if (!text.isEmpty())
        replaceSelection(text);
    emit afterInsertPopup(this);
}

void TEasyEdit::closePopup()
{
    if (!m_popup)
        return;
    QListWidget *popup = m_popup;
    m_popup = nullptr;
    popup->removeEventFilter(this);
    popup->hide();
    popup->deleteLater();
    setFocus();
}

bool TEasyEdit::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == m_popup && e->type() == QEvent::Resize) {
        if (auto *grip = m_popup->findChild<QSizeGrip *>())
            grip->move(m_popup->width() - grip->width(), m_popup->height() - grip->height());
    }
    if (watched == m_popup && e->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(e);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            choosePopupEntry(m_popup->currentRow());
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            closePopup();
            return true;
        }
    }
    return QAbstractScrollArea::eventFilter(watched, e);
}

} // namespace qv
