/*
 * Schedules reviews: an attempt becomes a grade, the grade moves a card's stability and
 * difficulty, and the new stability sets its due time. review() is the centre: it picks the
 * first-time, same-day or later-day rule, clamps the results and returns a changed copy of the
 * card. dueQueue() and dueCount() then choose cards by that due time. No state is kept between
 * calls, so the caller has to store the returned card.
 */
#include "memory/Memory.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace sseugi::memory {

namespace {

// The forgetting curve's shape: R(t) = (1 + Factor * t / S) ^ Decay, with Factor chosen so that
// R(S) = 0.9.
constexpr double Decay = -0.5;
const double Factor = std::pow(0.9, 1.0 / Decay) - 1.0; // 19/81

// The finite test comes first because std::clamp would let a NaN through, and it would then spread
// into every later interval.
double clampStability(double s) {
    return std::isfinite(s) ? std::clamp(s, MinStability, MaxStability) : MinStability;
}

// A value that is not finite counts as the hardest card, which gives the slowest growth in
// stability.
double clampDifficulty(double d) {
    return std::isfinite(d) ? std::clamp(d, MinDifficulty, MaxDifficulty) : MaxDifficulty;
}

int g(Grade grade) {
    return int(grade);
}

double initialStability(const Parameters& p, Grade grade) {
    return clampStability(p.w[size_t(g(grade) - 1)]);
}

// Left unclamped, since nextDifficulty() uses the raw value as its target. With the default
// weights Again gives 7.19, Good about 5.28 and Easy about 3.22.
double initialDifficulty(const Parameters& p, Grade grade) {
    return p.w[4] - std::exp(p.w[5] * (g(grade) - 1)) + 1;
}

// Good makes delta 0, leaving only the slight pull to the Easy value. With default weights, Again
// at difficulty 5 gives delta 2.92, damped to 5 + 2.92 * 5 / 9 = 6.62, and about 6.61 after the
// reversion.
double nextDifficulty(const Parameters& p, double d, Grade grade) {
    const double delta = -p.w[6] * (g(grade) - 3);
    // Linear damping: the nearer to 10, the smaller the step up.
    const double damped = d + delta * (10 - d) / 9;
    // Mean reversion towards the difficulty of a first Easy.
    return clampDifficulty(p.w[7] * initialDifficulty(p, Grade::Easy) + (1 - p.w[7]) * damped);
}

// The lower the recall r at the moment of review, the larger the gain; at r = 1 the exponential
// term is 0 and stability stays at s.
double recallStability(const Parameters& p, double d, double s, double r, Grade grade) {
    const double hardPenalty = grade == Grade::Hard ? p.w[15] : 1.0;
    const double easyBonus = grade == Grade::Easy ? p.w[16] : 1.0;
    return s * (1 + std::exp(p.w[8]) * (11 - d) * std::pow(s, -p.w[9]) *
                        (std::exp((1 - r) * p.w[10]) - 1) * hardPenalty * easyBonus);
}

double forgetStability(const Parameters& p, double d, double s, double r) {
    const double longTerm = p.w[11] * std::pow(d, -p.w[12]) * (std::pow(s + 1, p.w[13]) - 1) *
                            std::exp((1 - r) * p.w[14]);
    // Forgetting never leaves a card more stable than a same-day Again would.
    return std::min(longTerm, s / std::exp(p.w[17] * p.w[18]));
}

// With default weights a stability of 10 becomes about 5.0 for Again, 8.4 for Hard and 14.1 for
// Good.
double shortTermStability(const Parameters& p, double s, Grade grade) {
    return s * std::exp(p.w[17] * (g(grade) - 3 + p.w[18]));
}

Seconds addDays(Seconds t, double days) {
    const double secs = std::round(days * double(SecondsPerDay));
    // Taking max(t, 0) keeps the subtraction from overflowing for a negative t. The comparison is
    // made in doubles, before the cast, because converting an out-of-range double to an integer is
    // undefined.
    const double room = double(std::numeric_limits<Seconds>::max() - std::max<Seconds>(t, 0));
    return secs >= room ? std::numeric_limits<Seconds>::max() : t + Seconds(secs);
}

} // namespace

const char* gradeName(Grade grade) {
    switch (grade) {
    case Grade::Again:
        return "again";
    case Grade::Hard:
        return "hard";
    case Grade::Good:
        return "good";
    case Grade::Easy:
        return "easy";
    }
    return "";
}

bool gradeFromNumber(int n, Grade* out) {
    // Checked before the cast; on failure *out is left untouched.
    if (n < 1 || n > 4)
        return false;
    *out = Grade(n);
    return true;
}

double retrievability(double elapsedDays, double stability) {
    // Written as a negation so that a NaN stability also gives 0.
    if (!(stability > 0))
        return 0;
    const double t = std::isfinite(elapsedDays) ? std::max(0.0, elapsedDays) : 0.0;
    // Stability 10 after 10 days gives 0.9; after 30 days, (1 + 19/81 * 3) ^ -0.5, about 0.77.
    return std::pow(1 + Factor * t / stability, Decay);
}

double retrievability(const CardState& card, Seconds now) {
    if (card.isNew())
        return 0;
    // In doubles: the difference of two times far apart does not fit in the integer.
    return retrievability((double(now) - double(card.lastReview)) / double(SecondsPerDay),
                          card.stability);
}

double intervalDays(double stability, double retention) {
    // A retention of 0 or 1 would give an endless or an empty interval.
    const double r = std::clamp(retention, 0.01, 0.99);
    // The forgetting curve solved for time. Stability 10 gives 10 days at a retention of 0.9 and
    // about 24 at 0.8.
    return clampStability(stability) / Factor * (std::pow(r, 1.0 / Decay) - 1);
}

CardState review(const CardState& card, Grade grade, Seconds now, const Parameters& p) {
    CardState next = card;
    // A first review has no earlier stability to build on, so the grade alone sets both values,
    // and Again here does not count as a lapse.
    if (card.isNew()) {
        next.stability = initialStability(p, grade);
        next.difficulty = clampDifficulty(initialDifficulty(p, grade));
    } else {
        const double s = clampStability(card.stability);
        const double d = clampDifficulty(card.difficulty);
        // A clock set back makes the last review look later than now: no time has passed.
        // In doubles: the difference of two times far apart does not fit in the integer.
        const double elapsed =
            std::max(0.0, double(now) - double(card.lastReview)) / double(SecondsPerDay);
        if (elapsed < 1) {
            next.stability = shortTermStability(p, s, grade);
        } else {
            // Both stability rules and nextDifficulty() take the old s and d, so neither update
            // sees the other's result.
            const double r = retrievability(elapsed, s);
            next.stability = grade == Grade::Again ? forgetStability(p, d, s, r)
                                                   : recallStability(p, d, s, r, grade);
        }
        next.stability = clampStability(next.stability);
        next.difficulty = nextDifficulty(p, d, grade);
        if (grade == Grade::Again && next.lapses < std::numeric_limits<int>::max())
            next.lapses += 1;
    }
    if (next.reps < std::numeric_limits<int>::max())
        next.reps += 1;
    next.lastReview = now;
    // A negative maximum counts as 0, making the card due at once.
    const double days = std::min(intervalDays(next.stability, p.desiredRetention),
                                 std::max(p.maximumIntervalDays, 0.0));
    // Fractions of a day are kept: a first Good with default weights is due 3.173 days later, or
    // 274147 seconds.
    next.due = addDays(now, days);
    return next;
}

Grade gradeOf(const Attempt& a) {
    // Tested first, so giving up outweighs any hint or retry in the same attempt.
    if (a.gaveUp || a.stalled)
        return Grade::Again;
    if (a.hintUsed || a.guided || a.retriedStrokes > 0)
        return Grade::Hard;
    return Grade::Good;
}

bool firstTry(const Attempt& a) {
    return !a.gaveUp && !a.stalled && !a.hintUsed && a.retriedStrokes <= 0;
}

namespace {
// Returns now itself when there are no cards or none has been reviewed.
Seconds judgedMoment(std::span<const Card> cards, Seconds now) {
    Seconds latest = now;
    for (const Card& c : cards)
        if (!c.state.isNew())
            latest = std::max(latest, c.state.lastReview);
    return latest;
}
} // namespace

std::size_t dueCount(std::span<const Card> cards, Seconds now) {
    const Seconds at = judgedMoment(cards, now);
    // Has to stay the same test as in dueQueue(), or the count and the queue would disagree.
    return std::size_t(std::count_if(cards.begin(), cards.end(), [at](const Card& c) {
        return !c.state.isNew() && c.state.due <= at;
    }));
}

std::vector<std::size_t> dueQueue(std::span<const Card> cards, Seconds now) {
    const Seconds at = judgedMoment(cards, now);
    struct Entry {
        Seconds due;
        double r;
        std::size_t index;
    };
    std::vector<Entry> due;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const CardState& s = cards[i].state;
        if (!s.isNew() && s.due <= at)
            due.push_back({s.due, retrievability(s, at), i});
    }
    std::sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) {
        if (a.due != b.due)
            return a.due < b.due;
        if (a.r != b.r)
            return a.r < b.r;
        // std::sort does not keep equal elements in order, so the index settles ties and the
        // result is the same on each run.
        return a.index < b.index;
    });
    std::vector<std::size_t> out;
    out.reserve(due.size());
    for (const Entry& e : due)
        out.push_back(e.index);
    return out;
}

} // namespace sseugi::memory
