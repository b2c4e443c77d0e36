#pragma once

#include "core/Content.h"

#include <QJsonDocument>
#include <QStringList>

namespace sseugi {

// Checks a content folder: every record and reference as the app loads them, the invariants of
// the records, and (for the shipped course) the course rules: every modern Hangul letter exactly
// once, keywords starting with their sound, every interface tag in five languages, every clip and
// every sprite present, a romanisation once per script, every primitive used, and for the kana
// a stroke pattern of 1 to 10 strokes and a picture of every primitive. A lesson the learner could
// not take (unavailable) is an error, and so is every content file that is not a small regular
// file. Always, too: pattern points in the unit square; in a kana lesson, letters of its script,
// each once in the lesson and in the script, with a romaji and indices that are its place; one
// character per letter; rich-text tags closed in turn; a kana pattern of no more strokes than its
// letter; a script's lesson folder that is a folder; every example word of a Hangul letter made of
// modern syllables; every position variant of a Hangul letter (Patterns/Hangul/Variants) named for
// a place in a block and written as its letter is, stroke for stroke: as many, in the same order,
// each the same way. Course rules also want two words that become writable in each Hangul lesson
// from the first consonants on, for its Words stage.
class ContentChecker {
public:
    struct Options {
        bool courseRules = true;
    };
    // Loads the folder (which becomes the asset root) and returns every problem found.
    static std::vector<ContentProblem> check(const QString& dir, const Options& options);
    // The course as the app loads it, as one JSON document.
    static QJsonDocument dump(const QString& dir);
    // The interface tags the app's code and screens look up.
    static QStringList requiredTags();

    // The example words of the Hangul course's letters that become writable in each of its
    // lessons: every letter of the word taught by the end of that lesson and not before. A word
    // is named once, in course order; one that is never writable (a letter the course does not
    // teach, or a character that is not a modern syllable) is in no lesson.
    struct LessonWords {
        QString lesson; // its asset path
        QStringList words;
    };
    static std::vector<LessonWords> writableWords(const QString& dir);
    // The first Hangul lesson (its index) whose Words stage needs two words to write.
    static constexpr int FirstWordsLesson = 2;
    static constexpr int LeastLessonWords = 2;
};

} // namespace sseugi
