#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <utility>

// The one wait of the tests: runs the test thread's events (queued signals reach the
// test's receivers only then) until `condition` holds or timeoutMs have passed, and
// looks once more at the end, so a condition that came true while the last events ran
// is not reported as a time-out. True when it held.
//
// The deadline is generous in every caller: it bounds a test that went wrong, it never
// measures one that went right, so it ends as soon as the condition holds.
template <typename Condition>
bool waitUntil(Condition &&condition, int timeoutMs)
{
    const QDeadlineTimer deadline(qMax(0, timeoutMs));
    while (!condition()) {
        if (deadline.hasExpired())
            return condition();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}
