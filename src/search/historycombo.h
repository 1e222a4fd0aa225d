#pragma once
// A text box with a drop-down list of what was typed in it before, newest
// first. Pressing Enter in it or leaving it puts its text on top of the list
// (an equal entry is taken out first); the owner loads and stores the list.
#include <QComboBox>
#include <QStringList>

namespace qv::search {

class THistoryComboBox : public QComboBox
{
    Q_OBJECT
public:
    // The list keeps this many entries; older ones drop off its end.
    static constexpr int MaxEntries = 25;

    explicit THistoryComboBox(QWidget *parent = nullptr);

    QStringList History() const;
    // Replaces the list; the text in the box stays as it is.
    void SetHistory(const QStringList &entries);
    // Puts the text in the box on top of the list; an empty text is not listed.
    void AddToHistory();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// Shows a search window (it stays above its owner), brings it forward and
// puts the focus in its text box with the text selected, ready to type over.
void showWithFocusIn(QWidget *window, THistoryComboBox *box);

} // namespace qv::search
