#pragma once

// The course's words as something to write: the spoken examples of the Hangul letters, when each
// becomes writable with the letters taught so far, the few a lesson's "Words" stage asks for, and
// the blocks of their syllables composed from the course's own letter patterns.

#include "core/Content.h"
#include "hangul/Syllable.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace sseugi {

struct CourseWord {
    QString hangul;
    QString romaja;
    LocText meaningLoc;
    const AudioClip* clip = nullptr;
    const CharacterData* from = nullptr; // the letter whose example it is
    // The first lesson after which every letter of the word has been taught; -1 when it never is
    // (a character that is not a modern syllable, or a letter the course does not teach).
    int writableAt = -1;
    // Not a word of modern syllables: never asked for, and said so once in the log.
    bool malformed = false;
};

// The most blocks a word may have to be written in the drawing area.
inline constexpr int MaxWordBlocks = 4;
// How many words a lesson's stage asks for at most, and the least that makes a stage.
inline constexpr int MaxStageWords = 4;
inline constexpr int MinStageWords = 2;

// Every spoken example of the lessons' characters, in course order, one per distinct text.
QList<CourseWord> courseWords(const QList<const LessonData*>& lessons);

// The words the stage at the end of lesson `lessonIndex` asks for: those that become writable in
// this lesson first, in course order, then those writable since earlier lessons that are not in
// `written` yet, then the rest of the earlier ones; at most `max`, each of at most MaxWordBlocks
// blocks. None before the lesson that brings the first consonants (lesson index 2), none for a
// word that is not made of modern syllables.
QList<CourseWord> wordsForLesson(const QList<const LessonData*>& lessons, int lessonIndex,
                                 const QStringList& written, int max = MaxStageWords);

// The course's words among `written`, in the order written, each as "고기 gogi · meat" in the
// language `locIndex`; a word the course does not have is left out.
struct WrittenWordText {
    CourseWord word;
    QString text;
};
QList<WrittenWordText> writtenWords(const QList<const LessonData*>& lessons,
                                    const QStringList& written, int locIndex);

// The first lesson index with a stage.
inline constexpr int FirstWordsLesson = 2;

// Composes blocks from the course's letter patterns, in the recogniser's records. A position
// variant is looked up where `variantName` names one for the letter's place (the pattern's path
// under Patterns/Hangul, without ".json"); a variant the course lacks falls back to the scaled
// letter, with a log line once per variant.
class CourseBlocks {
public:
    using VariantName = std::function<std::optional<std::string>(
        std::string_view letter, hangul::ShapeClass shape, hangul::Role role)>;

    // content: where variants are read from (may be null: none are).
    CourseBlocks(const QList<const LessonData*>& hangulLessons, ContentStore* content,
                 VariantName variantName = {});

    // The block of a modern syllable (nullopt for any other character). A letter the course
    // does not teach leaves its strokes out and is named in `missing`, with a log line.
    std::optional<hangul::BlockPattern> compose(char32_t syllable);

    // The course's name of a letter (its pattern's file name) to its record.
    const CharacterData* letter(std::string_view name) const;

private:
    const recogniser::StrokePattern* variant(std::string_view letter, hangul::ShapeClass shape,
                                             hangul::Role role);

    ContentStore* m_content = nullptr;
    VariantName m_variantName;
    std::map<std::string, const CharacterData*, std::less<>> m_characters;
    // The course's own patterns, which are recogniser records: composed from as they are.
    std::map<std::string, const recogniser::StrokePattern*, std::less<>> m_letters;
    std::map<std::string, const recogniser::StrokePattern*, std::less<>> m_variants; // null: none
    hangul::PatternSource m_source;
};

} // namespace sseugi
