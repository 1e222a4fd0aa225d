#pragma once
// Waits, handling events, until condition holds; false after timeoutMs.
#include <QElapsedTimer>
#include <QTest>
#include <functional>

inline bool waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QTest::qWait(50);
    }
    return true;
}
