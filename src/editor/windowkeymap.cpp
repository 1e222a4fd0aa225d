#include "editor/windowkeymap.h"

#include <QAction>
#include <QEvent>
#include <QSet>
#include <QWidget>

namespace qv {

namespace {

// The map of each window that has one; a window's map removes itself as
// it dies with the window.
QHash<const QWidget *, WindowKeyMap *> &maps()
{
    static QHash<const QWidget *, WindowKeyMap *> all;
    return all;
}

} // namespace

WindowKeyMap &WindowKeyMap::of(QWidget *window)
{
    WindowKeyMap *&map = maps()[window];
    if (!map)
        map = new WindowKeyMap(window);
    return *map;
}

WindowKeyMap::WindowKeyMap(QWidget *window)
    : QObject(window), m_window(window)
{
    window->installEventFilter(this);
}

WindowKeyMap::~WindowKeyMap()
{
    maps().remove(m_window);
}

bool WindowKeyMap::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::ChildAdded:
        case QEvent::ChildRemoved: {
            // A child is seen while it is still being made or unmade, when
            // it cannot yet be told to be an action: any child but a widget
            // may be one.
            const QObject *child = static_cast<QChildEvent *>(event)->child();
            if (child != this && !child->isWidgetType())
                m_dirty = true;
            break;
        }
        case QEvent::ActionAdded:
        case QEvent::ActionRemoved:
            m_dirty = true;
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

bool WindowKeyMap::keysChanged(const QAction *action) const
{
    const auto kept = m_keys.constFind(action);
    return kept == m_keys.cend() || *kept != action->shortcuts();
}

void WindowKeyMap::onActionChanged()
{
    // Enabling, checking and texts change often and leave the keys alone.
    if (!m_dirty && keysChanged(static_cast<const QAction *>(sender())))
        m_dirty = true;
}

void WindowKeyMap::forget()
{
    for (const QMetaObject::Connection &connection : std::as_const(m_followed))
        disconnect(connection);
    m_followed.clear();
    m_byKey.clear();
    m_keys.clear();
}

void WindowKeyMap::rebuild()
{
    forget();
    QList<QAction *> actions = m_window->findChildren<QAction *>();
    const QSet<QAction *> children(actions.cbegin(), actions.cend());
    for (QAction *action : m_window->actions()) {
        if (!children.contains(action))
            actions.append(action);
    }
    for (QAction *action : std::as_const(actions)) {
        const QList<QKeySequence> keys = action->shortcuts();
        m_keys.insert(action, keys);
        // Every action is followed, keys or none: one may be given keys later.
        m_followed.append(connect(action, &QAction::changed, this, &WindowKeyMap::onActionChanged));
        m_followed.append(connect(action, &QObject::destroyed, this, [this] { m_dirty = true; }));
        for (const QKeySequence &key : keys) {
            if (key.count() == 1)
                m_byKey[key[0].toCombined()].append(action);
        }
    }
    m_dirty = false;
    ++m_builds;
}

QList<QAction *> WindowKeyMap::actionsOf(QKeyCombination key)
{
    if (m_dirty)
        rebuild();
    QList<QAction *> found;
    for (const QPointer<QAction> &action : m_byKey.value(key.toCombined()))
        if (action)
            found.append(action);
    return found;
}

} // namespace qv
