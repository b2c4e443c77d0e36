#pragma once

// The learner's memory of each letter and word: when it was last reviewed, how long it is likely
// to be remembered, and when it should come back. Plain C++ with no Qt, so that a tool, a
// benchmark or a test can schedule reviews without the app.
//
// The scheduler is FSRS-5 with its 19 published default weights: each review's grade moves the
// card's difficulty and stability, stability being the number of days after which the card is
// recalled with a probability of 90 %.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace sseugi::memory {

// Seconds since 1970-01-01 00:00 UTC.
using Seconds = std::int64_t;
constexpr Seconds SecondsPerDay = 86400;

enum class Grade { Again = 1, Hard = 2, Good = 3, Easy = 4 };
// "again", "hard", "good", "easy"; and back (false for anything else).
const char* gradeName(Grade g);
bool gradeFromNumber(int n, Grade* out);

// What the model knows of one card. A card never reviewed has reps 0 and no due time.
struct CardState {
    double stability = 0;  // days until recall falls to 90 %
    double difficulty = 0; // 1 (easiest) to 10
    Seconds lastReview = 0;
    Seconds due = 0;
    int reps = 0;   // reviews of any grade
    int lapses = 0; // Again after the first review: the card was forgotten
    bool isNew() const { return reps == 0; }
    bool operator==(const CardState&) const = default;
};

struct Parameters {
    // FSRS-5's default weights w0..w18, as published.
    static constexpr std::array<double, 19> DefaultWeights = {
        0.40255, 1.18385, 3.173, 15.69105, 7.1949, 0.5345, 1.4604, 0.0046,  1.54575, 0.1192,
        1.01925, 1.9395,  0.11,  0.29605,  2.2698, 0.2315, 2.9898, 0.51655, 0.6621};
    std::array<double, 19> w = DefaultWeights;
    // The probability of recall at which a card falls due.
    double desiredRetention = 0.9;
    // No interval is longer than a century.
    double maximumIntervalDays = 36500;
};

constexpr double MinStability = 0.01;
constexpr double MaxStability = 36500;
constexpr double MinDifficulty = 1;
constexpr double MaxDifficulty = 10;

// The forgetting curve: the probability of recall elapsedDays after the last review of a card of
// this stability. A negative elapsed time (a clock set back) counts as none; a stability of zero
// or less (a card never reviewed) is never recalled.
double retrievability(double elapsedDays, double stability);
// The same for a card at a moment; 0 for a card never reviewed.
double retrievability(const CardState& card, Seconds now);
// Days from a review until recall falls to `retention`; at 0.9 this is the stability itself.
double intervalDays(double stability, double retention = 0.9);

// The card after a review of grade g at `now`. The elapsed time since the last review is never
// negative (a clock set back counts as no time); a review less than a day after the last one is a
// same-day review, which moves stability by the short-term rule.
CardState review(const CardState& card, Grade g, Seconds now, const Parameters& p = {});

// What happened in one judged attempt at a letter or a word, from which its grade follows.
struct Attempt {
    bool gaveUp = false;    // given up, or the answer shown before it was written (a pass)
    bool stalled = false;   // the same stroke missed so often that more guided practice was offered
    bool hintUsed = false;  // a hint opened, or a stroke's guide shown after misses
    bool guided = false;    // every stroke's guide was on show: traced, not recalled
    int retriedStrokes = 0; // strokes or whole drawings refused before they were right
};
// Given up or stalled: Again. Helped (a hint, a guide) or retried: Hard. Every stroke right on the
// first try from memory: Good. Easy is never inferred from an attempt: speed says little about a
// handwritten letter, and a learner who finds a letter easy gets long intervals from Good anyway.
Grade gradeOf(const Attempt& a);
// Whether every stroke was right on the first try without help (what first-try accuracy counts).
bool firstTry(const Attempt& a);

// What a card is of: a letter of a script, or a word written in a script.
enum class Kind { Letter = 0, Word = 1 };
struct CardKey {
    Kind kind = Kind::Letter;
    std::string script; // "Hiragana", "Katakana", "Hangul"
    std::string text;   // the letter as written ("ㄱ"), or the word ("가나")
    bool operator==(const CardKey&) const = default;
};

struct Card {
    CardKey key;
    CardState state;
};

// One review as the log keeps it.
struct Review {
    Seconds at = 0;
    CardKey key;
    Grade grade = Grade::Good;
    bool firstTry = false;
    int xp = 0; // the XP the attempt earned
};

// The reviews a log keeps: the newest, the oldest dropped first.
constexpr std::size_t MaxLoggedReviews = 10000;

// The cards due for review at `now`, most overdue first (earliest due time; then lowest
// retrievability; then the order given), as indices into `cards`. Cards never reviewed are not
// due. A clock set back never hides a card that was due: the moment judged is the later of now and
// the latest review of any card.
std::vector<std::size_t> dueQueue(std::span<const Card> cards, Seconds now);
// How many dueQueue would return, without sorting.
std::size_t dueCount(std::span<const Card> cards, Seconds now);

} // namespace sseugi::memory
