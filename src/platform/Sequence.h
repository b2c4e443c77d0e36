#pragma once

#include <QAbstractAnimation>
#include <QEasingCurve>
#include <QPointer>
#include <functional>
#include <vector>

namespace sseugi {

// An animation sequence on Qt's animation framework: tweens, intervals and callbacks laid on one
// timeline. Items are appended at the current end or inserted at a time; a tween takes its start
// value when it begins, so chained tweens of one value follow each other. Kill stops the sequence,
// optionally completing it first (every tween at its end value, every pending callback run).
// A sequence deletes itself when it finishes or is killed.
class Sequence : public QAbstractAnimation {
    // Time comes from Clock, which a test steps by hand.
    Q_OBJECT

public:
    using Getter = std::function<double()>;
    using Setter = std::function<void(double)>;

    explicit Sequence(QObject* owner = nullptr);
    ~Sequence() override;

    // Tween a value from its value at the tween's start to `to` over `seconds`.
    Sequence& append(Getter get, Setter set, double to, double seconds,
                     QEasingCurve easing = QEasingCurve::OutQuad);
    Sequence& insert(double atSeconds, Getter get, Setter set, double to, double seconds,
                     QEasingCurve easing = QEasingCurve::OutQuad);
    Sequence& appendInterval(double seconds);
    Sequence& appendCallback(std::function<void()> fn);
    Sequence& insertCallback(double atSeconds, std::function<void()> fn);
    // -1 loops for ever.
    Sequence& setLoops(int loops);

    Sequence& play();
    void kill(bool complete = false);

    double durationSeconds() const { return m_end; }
    // The sequence keeps its own time on the app clock, so Qt's timer only paces the frames.
    int duration() const override { return -1; }

    // Tweens of the default easing of the tween facility.
    static QEasingCurve defaultEase() { return QEasingCurve::OutQuad; }

protected:
    void updateCurrentTime(int currentTime) override;

private:
    struct Item {
        double start = 0;
        double length = 0;
        Getter get;
        Setter set;
        double from = 0;
        double to = 0;
        QEasingCurve easing;
        std::function<void()> callback;
        bool started = false;
        bool done = false;
    };
    void advanceTo(double seconds);
    void rearm();

    std::vector<Item> m_items;
    double m_end = 0;
    int m_loop = 0;
    int m_loops = 1;
    double m_start = 0;
    bool m_killed = false;
    bool m_starting = false;
};

} // namespace sseugi
