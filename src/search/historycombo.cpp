#include "search/historycombo.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>

namespace qv::search {

THistoryComboBox::THistoryComboBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    // The list is ours to order: the box must not add entries of its own.
    setInsertPolicy(QComboBox::NoInsert);
    setDuplicatesEnabled(true);
    setMinimumContentsLength(24);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    connect(lineEdit(), &QLineEdit::returnPressed, this, &THistoryComboBox::AddToHistory);
    lineEdit()->installEventFilter(this);
}

QStringList THistoryComboBox::History() const
{
    QStringList entries;
    for (int i = 0; i < count(); ++i)
        entries << itemText(i);
    return entries;
}

void THistoryComboBox::SetHistory(const QStringList &entries)
{
    const QString text = currentText();
    clear();
    QStringList seen;
    for (const QString &entry : entries) {
        if (entry.isEmpty() || seen.contains(entry))
            continue;
        if (seen.size() == MaxEntries)
            break;
        seen << entry;
        addItem(entry);
    }
    setEditText(text);
}

void THistoryComboBox::AddToHistory()
{
    const QString text = currentText();
    if (text.isEmpty())
        return;
    // Taking items out moves the current index, which rewrites the text.
    for (int i = count() - 1; i >= 0; --i)
        if (itemText(i) == text)
            removeItem(i);
    while (count() >= MaxEntries)
        removeItem(count() - 1);
    insertItem(0, text);
    setCurrentIndex(0);
    setEditText(text);
}

bool THistoryComboBox::eventFilter(QObject *watched, QEvent *event)
{
    // Opening the drop-down list takes the focus for a moment: that is no leaving.
    if (watched == lineEdit() && event->type() == QEvent::FocusOut
        && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
        AddToHistory();
    return QComboBox::eventFilter(watched, event);
}

void showWithFocusIn(QWidget *window, THistoryComboBox *box)
{
    window->show();
    window->raise();
    window->activateWindow();
    box->setFocus();
    box->lineEdit()->selectAll();
}

} // namespace qv::search
