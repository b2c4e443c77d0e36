/*
 * Plays tweens and callbacks along one timeline. The builder methods add items and push m_end out;
 * play() sorts the items and notes the clock. From then on each frame turns the elapsed time into
 * a loop pass and a time within that pass, which advanceTo() applies to the items that are due.
 * The timeline has to be built before play(), since items added later would miss the sort.
 */
#include "platform/Sequence.h"

#include "platform/Clock.h"

#include <cmath>

namespace sseugi {

Sequence::Sequence(QObject* owner) : QAbstractAnimation(owner) {}

Sequence::~Sequence() = default;

Sequence& Sequence::append(Getter get, Setter set, double to, double seconds, QEasingCurve easing) {
    return insert(m_end, std::move(get), std::move(set), to, seconds, easing);
}

Sequence& Sequence::insert(double at, Getter get, Setter set, double to, double seconds,
                           QEasingCurve easing) {
    Item it;
    it.start = at;
    it.length = std::max(0.0, seconds);
    it.get = std::move(get);
    it.set = std::move(set);
    it.to = to;
    it.easing = easing;
    m_items.push_back(std::move(it));
    m_end = std::max(m_end, at + seconds);
    return *this;
}

Sequence& Sequence::appendInterval(double seconds) {
    m_end += std::max(0.0, seconds);
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> fn) {
    return insertCallback(m_end, std::move(fn));
}

Sequence& Sequence::insertCallback(double at, std::function<void()> fn) {
    Item it;
    it.start = at;
    it.callback = std::move(fn);
    m_items.push_back(std::move(it));
    m_end = std::max(m_end, at);
    return *this;
}

Sequence& Sequence::setLoops(int loops) {
    m_loops = loops;
    return *this;
}

Sequence& Sequence::play() {
    // Items run in time order; items that share a time run in the order they were added.
    std::stable_sort(m_items.begin(), m_items.end(),
                     [](const Item& a, const Item& b) { return a.start < b.start; });
    m_start = Clock::realtimeSinceStartup();
    // Qt shows the first frame inside start(); nothing of a sequence runs before the next frame.
    m_starting = true;
    start(QAbstractAnimation::DeleteWhenStopped);
    m_starting = false;
    return *this;
}

void Sequence::kill(bool complete) {
    if (m_killed)
        return;
    // Comes before m_killed is set, because advanceTo() stops at that flag.
    if (complete)
        advanceTo(m_end);
    m_killed = true;
    // stop() does nothing on an animation that is not running, so DeleteWhenStopped would not free
    // a sequence that was never played.
    if (state() == Stopped)
        deleteLater();
    else
        stop();
}

void Sequence::rearm() {
    for (auto& it : m_items)
        it.started = it.done = false;
}

void Sequence::updateCurrentTime(int) {
    if (m_killed || m_starting)
        return;
    const double t = Clock::realtimeSinceStartup() - m_start;
    // With m_end 2 and t 5 this gives pass 2: an endless sequence finishes two passes below and
    // then stands at 5 - 2 * 2 = 1 second. A timeline of no length cannot be divided, so a finite
    // one goes to its last pass at once.
    const int pass = m_end > 0 ? int(std::floor(t / m_end)) : m_loops - 1;
    while (m_loop < pass && (m_loops < 0 || m_loop < m_loops - 1)) {
        // A loop boundary: finish the pass, then start the next one afresh.
        advanceTo(m_end);
        if (m_killed)
            return;
        ++m_loop;
        rearm();
    }
    const bool last = m_loops >= 0 && m_loop >= m_loops - 1;
    advanceTo(last ? std::min(t - m_loop * m_end, m_end) : t - m_loop * m_end);
    if (last && t >= m_end * m_loops && !m_killed) {
        m_killed = true;
        stop();
    }
}

void Sequence::advanceTo(double t) {
    for (size_t i = 0; i < m_items.size() && !m_killed; ++i) {
        Item& it = m_items[i];
        if (it.done || t < it.start)
            continue;
        if (it.callback) {
            it.done = true;
            auto fn = it.callback; // the callback may kill or delete this sequence's owner
            // Tells whether the callback deleted this sequence; after that no member may be read,
            // not even m_killed in the loop condition.
            QPointer<Sequence> self(this);
            fn();
            if (!self)
                return;
            continue;
        }
        if (!it.started) {
            it.started = true;
            it.from = it.get ? it.get() : 0.0;
        }
        // A tween of no length goes straight to its end, which also avoids dividing by zero.
        const double p = it.length <= 0 ? 1.0 : std::min(1.0, (t - it.start) / it.length);
        const double v = it.from + (it.to - it.from) * it.easing.valueForProgress(p);
        if (it.set)
            it.set(p >= 1.0 ? it.to : v);
        if (p >= 1.0)
            it.done = true;
    }
}

} // namespace sseugi
