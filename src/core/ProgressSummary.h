#pragma once

#include "core/Userdata.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

namespace sseugi {

// What the Progress screen shows, worked out from the learner's record: how well each letter is
// known, XP per day, letters learned over time, the streak and the time spent writing. Plain
// figures, so that the screen only lays them out and the tests check them on crafted records.

// How well a letter is known, in the order a learner goes through them.
enum class Knowledge { NotSeen = 0, Learning = 1, Due = 2, Known = 3 };

// One judged attempt at a letter, as the summary reads it from the record's review log.
struct ReviewFact {
    QDateTime at;
    QString kana;
    int xp = 0;
    // Every stroke was right on the first try.
    bool firstTry = false;
};

// The memory model's word on one letter.
struct MemoryFact {
    QDateTime due;
    // Past the first steps of learning: a letter the model expects the learner to keep.
    bool settled = false;
    QDateTime lastReview;
};

// A letter whose memory lasts this long (days until recall falls to 90 %) counts as known: after a
// lesson's six repetitions a letter has two or three days, a few good reviews later it passes this.
constexpr double KnownStabilityDays = 21;

struct ProgressInput {
    QList<CharProg> progress;
    // Oldest first.
    QList<ReviewFact> reviews;
    QHash<QString, MemoryFact> memory;

    // The facts the record holds: XP and time per letter, the letters' reviews and cards (words
    // are not letters of the grid and stay out).
    static ProgressInput fromRecord(const Userdata& u);
};

struct LetterStanding {
    Knowledge knowledge = Knowledge::NotSeen;
    int exp = 0;
    int reviews = 0;
    int firstTryReviews = 0;
    // Invalid when the model has not scheduled the letter.
    QDateTime nextDue;
};

// A letter with this much XP or more counts as known where the memory model has no word on it (a
// record from before the model):
// a character's own bar fills at 100.
constexpr int KnownExp = 100;
// The charts' span of days.
constexpr int ChartDays = 30;

class ProgressSummary {
public:
    ProgressSummary(ProgressInput input, const QDateTime& now);

    LetterStanding standing(const QString& kana) const;
    // XP earned on each of the last `days` days, the oldest first and today last.
    QList<int> xpPerDay(int days = ChartDays) const;
    // The count of letters written at least once by the end of each day, from the day of the first
    // review to today (empty without reviews). A letter counts from its first review.
    QList<int> learnedOverTime() const;
    QDate firstDay() const;
    // Days in a row with any writing, up to today; a day not yet written on does not break it
    // until it is over.
    int streakDays() const;
    // Seconds spent on the letters in the lessons, all scripts.
    qint64 writingSeconds() const;
    QDate today() const { return m_today; }

private:
    ProgressInput m_input;
    QDateTime m_now;
    QDate m_today;
    QHash<QString, LetterStanding> m_standing;
    QHash<QDate, int> m_xpByDay;
    QList<QDate> m_writingDays; // sorted, distinct
    QHash<QString, QDate> m_firstReview;
};

} // namespace sseugi
