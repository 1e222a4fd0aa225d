#pragma once
// The keys of a window's commands: which of its actions a key is the
// shortcut of. Built on the first look-up and kept while nothing changes, so
// that a key costs one hash look-up rather than a walk over every action of
// the window; built again on the next look-up once an action is added,
// removed or destroyed or its keys change. One map per window, shared by
// all the editors in it.
#include <QHash>
#include <QKeyCombination>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QWidget;

namespace qv {

class WindowKeyMap : public QObject
{
    Q_OBJECT
public:
    // window's map, made on the first call (a child of window, which it
    // lives and dies with).
    static WindowKeyMap &of(QWidget *window);
    ~WindowKeyMap() override;

    // The actions whose shortcuts include key alone (the window's own and
    // those of the objects in it).
    QList<QAction *> actionsOf(QKeyCombination key);

    // Times the map was built (tests: that a key does not build it again).
    int builds() const { return m_builds; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit WindowKeyMap(QWidget *window);
    void rebuild();
    void forget();
    // The action's keys changed since the map was built.
    bool keysChanged(const QAction *action) const;
    void onActionChanged();

    QWidget *m_window;
    bool m_dirty = true;
    int m_builds = 0;
    QHash<int, QList<QPointer<QAction>>> m_byKey;
    // Each action's keys when the map was built.
    QHash<const QAction *, QList<QKeySequence>> m_keys;
    // What the map follows of every action, keys or none, undone on the next build.
    QList<QMetaObject::Connection> m_followed;
};

} // namespace qv
