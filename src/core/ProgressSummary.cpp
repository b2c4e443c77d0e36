/*
 * Works out the Progress screen's figures from the learner's record. fromRecord reduces the record
 * to facts about letters; the constructor goes through the reviews once to fill the day tables,
 * then settles each letter's standing, and the other methods read what it left. Days are local
 * calendar days and today is fixed at construction, so a new day needs a new summary.
 */
#include "core/ProgressSummary.h"

#include <QSet>
#include <algorithm>
#include <limits>

namespace sseugi {

ProgressInput ProgressInput::fromRecord(const Userdata& u) {
    ProgressInput in;
    if (u.progress)
        in.progress = *u.progress;
    const auto time = [](memory::Seconds s) { return QDateTime::fromSecsSinceEpoch(s); };
    for (const memory::Review& r : u.reviews)
        if (r.key.kind == memory::Kind::Letter)
            in.reviews << ReviewFact{time(r.at), QString::fromStdString(r.key.text), r.xp,
                                     r.firstTry};
    // New cards are skipped, because an entry in memory makes a letter at least Learning.
    for (const memory::Card& c : u.cards)
        if (c.key.kind == memory::Kind::Letter && !c.state.isNew())
            in.memory.insert(QString::fromStdString(c.key.text),
                             MemoryFact{time(c.state.due), c.state.stability >= KnownStabilityDays,
                                        time(c.state.lastReview)});
    return in;
}

ProgressSummary::ProgressSummary(ProgressInput input, const QDateTime& now)
    : m_input(std::move(input)), m_now(now), m_today(now.toLocalTime().date()) {
    for (const CharProg& p : m_input.progress) {
        LetterStanding& s = m_standing[p.kana];
        s.exp = p.exp;
    }
    QSet<QDate> days;
    for (const ReviewFact& r : m_input.reviews) {
        if (!r.at.isValid())
            continue;
        const QDate day = r.at.toLocalTime().date();
        LetterStanding& s = m_standing[r.kana];
        ++s.reviews;
        if (r.firstTry)
            ++s.firstTryReviews;
        // A sum of many reviews stops at the top of the range rather than wrapping.
        int& xp = m_xpByDay[day];
        // Added in 64 bits, since an int sum would overflow before the limit could apply. Negative
        // XP adds nothing: 40 and then -5 leaves the day at 40.
        xp = int(std::min<qint64>(qint64(xp) + std::max(0, r.xp), std::numeric_limits<int>::max()));
        days.insert(day);
        // Keeps the earliest day whatever order the reviews come in.
        auto first = m_firstReview.find(r.kana);
        if (first == m_firstReview.end())
            m_firstReview.insert(r.kana, day);
        else if (day < *first)
            *first = day;
    }
    m_writingDays = QList<QDate>(days.begin(), days.end());
    std::sort(m_writingDays.begin(), m_writingDays.end());

    // As the scheduler has it: a clock set back never hides a letter that was due by the latest
    // review the record knows.
    QDateTime dueBy = m_now;
    // With the clock at the 5th and the latest review on the 10th, a letter due on the 8th is
    // still due.
    for (const MemoryFact& m : std::as_const(m_input.memory))
        if (m.lastReview.isValid() && m.lastReview > dueBy)
            dueBy = m.lastReview;
    // Adds letters known only from memory, before the loop below, since inserting while it runs
    // could invalidate its iterator.
    for (auto it = m_input.memory.cbegin(); it != m_input.memory.cend(); ++it)
        m_standing[it.key()];
    for (auto it = m_standing.begin(); it != m_standing.end(); ++it) {
        LetterStanding& s = it.value();
        const auto memory = m_input.memory.constFind(it.key());
        if (memory != m_input.memory.cend()) {
            s.nextDue = memory->due;
            // A letter due in the past stays due however the clock has moved since.
            if (memory->due.isValid() && memory->due <= dueBy)
                s.knowledge = Knowledge::Due;
            else
                s.knowledge = memory->settled ? Knowledge::Known : Knowledge::Learning;
        } else if (s.exp >= KnownExp) {
            // With no memory entry XP decides: 100 is known, 99 is still learning.
            s.knowledge = Knowledge::Known;
        } else if (s.exp > 0 || s.reviews > 0) {
            s.knowledge = Knowledge::Learning;
        }
    }
    // Time alone (a lesson opened, nothing written yet) is learning too.
    for (const CharProg& p : m_input.progress) {
        // Runs last, so that it raises only letters which neither memory, XP nor reviews have
        // placed.
        LetterStanding& s = m_standing[p.kana];
        if (s.knowledge == Knowledge::NotSeen && p.lessonSecs > 0)
            s.knowledge = Knowledge::Learning;
    }
}

LetterStanding ProgressSummary::standing(const QString& kana) const {
    return m_standing.value(kana);
}

QList<int> ProgressSummary::xpPerDay(int days) const {
    // Asked for 3 days on the 10th, gives the 8th, 9th and 10th; a day without writing gives 0.
    QList<int> out;
    for (int i = days - 1; i >= 0; --i)
        out << m_xpByDay.value(m_today.addDays(-i));
    return out;
}

QDate ProgressSummary::firstDay() const {
    // Never later than today: with only future-dated reviews, the clamp in learnedOverTime would
    // otherwise get a lower bound above its upper one, which std::clamp does not allow.
    return m_writingDays.isEmpty() ? QDate() : std::min(m_writingDays.first(), m_today);
}

QList<int> ProgressSummary::learnedOverTime() const {
    const QDate first = firstDay();
    if (!first.isValid())
        return {};
    QHash<QDate, int> newOn;
    for (const QDate& d : m_firstReview)
        // A review dated after today (a clock set back) counts today.
        ++newOn[std::clamp(d, first, m_today)];
    QList<int> out;
    int count = 0;
    // A running total: three letters first written on day one and two on day three give 3, 3, 5.
    for (QDate d = first; d <= m_today; d = d.addDays(1)) {
        count += newOn.value(d);
        out << count;
    }
    return out;
}

int ProgressSummary::streakDays() const {
    const QSet<QDate> days(m_writingDays.begin(), m_writingDays.end());
    // If today is the 10th and still unwritten, counting starts at the 9th: writing on the 7th,
    // 8th and 9th gives 3, and writing today makes it 4.
    QDate d = m_today;
    if (!days.contains(d))
        d = d.addDays(-1);
    int n = 0;
    while (days.contains(d)) {
        ++n;
        d = d.addDays(-1);
    }
    return n;
}

qint64 ProgressSummary::writingSeconds() const {
    qint64 sum = 0;
    for (const CharProg& p : m_input.progress)
        sum += std::max(0, p.lessonSecs);
    return sum;
}

} // namespace sseugi
