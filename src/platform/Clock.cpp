/*
 * Serves time from a running timer and the system clock until a manual driver is installed, and
 * from that driver's total afterwards. The switch is g_driver, which is set once and never
 * cleared, so a process that has gone manual stays manual.
 */
#include "platform/Clock.h"

#include "platform/Sequence.h"

#include <QCoreApplication>

namespace sseugi {

namespace {
ManualAnimationDriver* g_driver = nullptr;
QDateTime g_setNow;
qint64 g_setNowAtMs = 0;
QElapsedTimer& startTimer() {
    static QElapsedTimer t = [] {
        QElapsedTimer e;
        e.start();
        return e;
    }();
    return t;
}
} // namespace

double Clock::realtimeSinceStartup() {
    if (g_driver)
        return g_driver->total() / 1000.0;
    return startTimer().elapsed() / 1000.0;
}

QDateTime Clock::now() {
    if (g_driver && g_setNow.isValid())
        return g_setNow.addMSecs(g_driver->total() - g_setNowAtMs);
    return QDateTime::currentDateTime();
}

void Clock::setNow(const QDateTime& t) {
    // Must come first: g_driver is read two lines down.
    useManualTime();
    g_setNow = t;
    g_setNowAtMs = g_driver->total();
}

Sequence* Clock::after(double seconds, std::function<void()> fn, QObject* owner) {
    auto* s = new Sequence(owner);
    s->appendInterval(seconds).appendCallback(std::move(fn)).play();
    return s;
}

void Clock::useManualTime() {
    if (g_driver)
        return;
    g_driver = new ManualAnimationDriver;
    g_driver->install();
}

bool Clock::isManual() {
    return g_driver != nullptr;
}

void Clock::step(double seconds) {
    useManualTime();
    // Rounds to whole milliseconds: 0.05 s is 50 ms, run as frames of 16, 16, 16 and 2.
    qint64 left = qint64(seconds * 1000.0 + 0.5);
    while (left > 0) {
        const qint64 d = std::min<qint64>(16, left);
        g_driver->stepMs(d);
        left -= d;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    // Objects given to deleteLater() can be held back by the calls above, so they are flushed by
    // type.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace sseugi
