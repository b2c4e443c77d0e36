#pragma once

// The practice quiz's "Words": the example words of the Hangul course that the learner can write
// with the letters reached, as questions whose blocks are composed from the course's patterns.

#include "core/CourseWords.h"
#include "core/PracticeQuestion.h"

namespace sseugi {

// The word with each block composed (the letters' patterns or their position variants placed
// into the block); null, with a log line, when a block cannot be composed whole or the word has
// more blocks than the drawing area holds.
std::shared_ptr<const PracticeWord> practiceWord(const CourseWord& word, CourseBlocks& blocks);

// Every word of the lessons (Hangul) writable once the first `lessonsReached` lessons are taught,
// in course order, one question each.
PracticeQuestionList wordQuestions(const QList<const LessonData*>& hangulLessons,
                                   int lessonsReached, ContentStore* content);

} // namespace sseugi
