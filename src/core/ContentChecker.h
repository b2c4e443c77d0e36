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
// letter; a script's lesson folder that is a folder.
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
};

} // namespace sseugi
