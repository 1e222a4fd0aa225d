#pragma once
// The events Qt's accessibility would hand to assistive technology, caught
// for one test instead, with what each says. Qt hands on events only while
// its bridge is active: the test runs under with-accessibility-bus.sh.
#include "waituntil.h"

#include <QAccessible>
#include <QAccessibleEvent>
#include <QObject>
#include <QString>

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace qv::testing {

struct CaughtAccessibleEvent
{
    QAccessible::Event type = QAccessible::InvalidEvent;
    QObject *object = nullptr;
    int position = -1; // where text went in or out
    QString text;      // the text that went in or out
    int cursor = -1;
    int selectionStart = -1;
    int selectionEnd = -1;
};

class AccessibleEventCatcher
{
public:
    AccessibleEventCatcher()
    {
        caught().clear();
        m_previous = QAccessible::installUpdateHandler(&catchEvent);
    }
    ~AccessibleEventCatcher()
    {
        QAccessible::installUpdateHandler(m_previous);
        caught().clear();
    }
    AccessibleEventCatcher(const AccessibleEventCatcher &) = delete;
    AccessibleEventCatcher &operator=(const AccessibleEventCatcher &) = delete;

    // Whether Qt's accessibility bridge is (or within a few seconds becomes)
    // active: it connects to the accessibility bus after start-up.
    static bool bridgeActive()
    {
        return waitUntil([] { return QAccessible::isActive(); }, 10000);
    }

    void clear() { caught().clear(); }
    // What object told of the kinds in types, in order.
    std::vector<CaughtAccessibleEvent> of(const QObject *object, std::initializer_list<QAccessible::Event> types) const
    {
        std::vector<CaughtAccessibleEvent> found;
        for (const CaughtAccessibleEvent &e : caught()) {
            if (e.object == object && std::find(types.begin(), types.end(), e.type) != types.end())
                found.push_back(e);
        }
        return found;
    }

private:
    static std::vector<CaughtAccessibleEvent> &caught()
    {
        static std::vector<CaughtAccessibleEvent> events;
        return events;
    }

    static void catchEvent(QAccessibleEvent *event)
    {
        CaughtAccessibleEvent e;
        e.type = event->type();
        e.object = event->object();
        switch (event->type()) {
        case QAccessible::TextInserted: {
            auto *inserted = static_cast<QAccessibleTextInsertEvent *>(event);
            e.position = inserted->changePosition();
            e.text = inserted->textInserted();
            break;
        }
        case QAccessible::TextRemoved: {
            auto *removed = static_cast<QAccessibleTextRemoveEvent *>(event);
            e.position = removed->changePosition();
            e.text = removed->textRemoved();
            break;
        }
        case QAccessible::TextSelectionChanged: {
            auto *selection = static_cast<QAccessibleTextSelectionEvent *>(event);
            e.selectionStart = selection->selectionStart();
            e.selectionEnd = selection->selectionEnd();
            e.cursor = selection->cursorPosition();
            break;
        }
        case QAccessible::TextCaretMoved:
            e.cursor = static_cast<QAccessibleTextCursorEvent *>(event)->cursorPosition();
            break;
        default: break;
        }
        caught().push_back(e);
    }

    QAccessible::UpdateHandler m_previous = nullptr;
};

} // namespace qv::testing
