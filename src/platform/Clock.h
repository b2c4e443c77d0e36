#pragma once

#include <QAnimationDriver>
#include <QDateTime>
#include <QElapsedTimer>
#include <functional>

namespace sseugi {

// One clock for frame time and real time. In the app it follows the wall clock and Qt's own
// animation timer; a test installs the manual driver and steps time itself, so no test sleeps.
class Clock {
public:
    // Seconds since the app started (real time, or the manual time of a test).
    static double realtimeSinceStartup();
    // The local date and time: the wall clock, or in a test the moment given to setNow() moved on
    // by the manual time stepped since.
    static QDateTime now();
    // Runs fn once after the given real-time seconds, on the main thread, through the animation
    // timer (so a test's manual steps drive it). Returns the sequence so a caller can kill it.
    static class Sequence* after(double seconds, std::function<void()> fn,
                                 QObject* owner = nullptr);

    // Test support: installs a manual animation driver; from then on time moves only by step().
    static void useManualTime();
    static bool isManual();
    // Test support: from now on now() starts from this moment (and manual time is installed).
    static void setNow(const QDateTime& t);
    // Advances time in frames of at most 16 ms, processing posted events between frames.
    static void step(double seconds);
};

class ManualAnimationDriver : public QAnimationDriver {
public:
    ManualAnimationDriver() {
        connect(this, &QAnimationDriver::started, this, [this] { m_sinceStart = 0; });
    }
    void stepMs(qint64 ms) {
        m_total += ms;
        m_sinceStart += ms;
        advance();
    }
    // Qt's animation timer counts from the moment the driver starts running.
    qint64 elapsed() const override { return m_sinceStart; }
    qint64 total() const { return m_total; }

private:
    qint64 m_total = 0;
    qint64 m_sinceStart = 0;
};

} // namespace sseugi
