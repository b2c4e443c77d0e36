#pragma once

#include "core/Content.h"

#include <QList>
#include <memory>

namespace sseugi {

enum class QuestionState { Unseen = 0, Passed = 1, Correct = 2, GaveUp = 3 };
enum class PracticeMode {
    Current = 0,
    Previous = 1,
    Hiragana = 2,
    Katakana = 3,
    Hangul = 4,
    Both = 5,
    Words = 6 // the Hangul course's example words written so far
};

// A word of the Hangul course to write from memory, block by block: its blocks' patterns are
// its letters' patterns (or their position variants) placed into the block, in writing order.
struct PracticeWord {
    QString hangul;
    QString romaja;
    LocText meaningLoc;
    const AudioClip* clip = nullptr;
    struct Block {
        QString text;                        // the syllable
        StrokePattern pattern;               // in the block's unit square, y up
        QList<const CharacterData*> letters; // in writing order, for the hints
    };
    QList<Block> blocks;
};

// One question of a practice quiz. Questions are shared with whoever built the list and are
// changed in place while the quiz runs.
struct PracticeQuestion {
    const CharacterData* characterData = nullptr;
    // A word to write instead of a letter (characterData is null then).
    std::shared_ptr<const PracticeWord> word;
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
