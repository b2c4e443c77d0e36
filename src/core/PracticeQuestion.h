#pragma once

#include <QList>
#include <memory>

namespace sseugi {

struct CharacterData;

enum class QuestionState { Unseen = 0, Passed = 1, Correct = 2, GaveUp = 3 };
enum class PracticeMode {
    Current = 0,
    Previous = 1,
    Hiragana = 2,
    Katakana = 3,
    Hangul = 4,
    Both = 5
};

// One question of a practice quiz. Questions are shared with whoever built the list and are
// changed in place while the quiz runs.
struct PracticeQuestion {
    const CharacterData* characterData = nullptr;
    QuestionState state = QuestionState::Unseen;
    int attemptCount = 0;
    int expGain = 0;
    float matchScore = 0;
    // In this run: hints opened on the question, and whether its answer was shown before it was
    // written (a pass shows it). Both make the review's grade (memory::gradeOf).
    int hintsUsed = 0;
    bool answerShown = false;
};

using PracticeQuestionList = QList<std::shared_ptr<PracticeQuestion>>;

} // namespace sseugi
