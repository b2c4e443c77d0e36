/*
 * Works out from which lesson on each example word can be written, and composes the syllable
 * blocks for writing. courseWords goes through the lessons twice, first to gather the letters
 * taught up to each one, then to date every word by the first lesson that covers it.
 * wordsForLesson and writtenWords both select from that list, which is built anew on each call.
 * CourseBlocks stands apart: it hands hangul::composeBlock the course's letter patterns by name
 * through callbacks, and fetches position variants from the content store when they are first
 * asked for.
 */
#include "core/CourseWords.h"

#include "platform/Log.h"

#include <QSet>
#include <set>

namespace sseugi {

namespace {

// A character record's course name, the file name of its asset ("Characters/Hangul/g": "g").
QString baseName(const QString& assetPath) {
    return assetPath.section(QLatin1Char('/'), -1);
}

// The letters a word is written with, as compatibility jamo; nullopt when a character of it is
// not a modern syllable.
std::optional<std::set<char32_t>> lettersOf(const QString& word) {
    // A set, so a letter used twice in the word is required once. One unsuitable character gives
    // up the whole word, since a partial set would make it look writable too early.
    std::set<char32_t> letters;
    const QList<uint> text = word.toUcs4();
    if (text.isEmpty())
        return std::nullopt;
    for (uint c : text) {
        const std::optional<hangul::Block> block = hangul::layoutBlock(char32_t(c));
        if (!block)
            return std::nullopt;
        for (const hangul::PlacedLetter& l : block->letters)
            letters.insert(l.jamo);
    }
    return letters;
}

} // namespace

QList<CourseWord> courseWords(const QList<const LessonData*>& lessons) {
    QList<CourseWord> words;
    QSet<QString> seen;
    std::set<char32_t> taught;
    // Taught up to and including lesson i, for every i: a word becomes writable at the first
    // lesson whose letters cover it.
    std::vector<std::set<char32_t>> taughtBy;
    for (const LessonData* lesson : lessons) {
        if (lesson)
            for (const CharacterData* cd : lesson->characters)
                if (cd) {
                    const QList<uint> k = cd->kana.toUcs4();
                    // Only a record whose kana is a single code point counts as a taught letter;
                    // counting in UCS-4 keeps a surrogate pair from passing as two.
                    if (k.size() == 1)
                        taught.insert(char32_t(k.front()));
                }
        // A null lesson gets an entry too, a repeat of the one before, so that a place in taughtBy
        // is also a lesson index.
        taughtBy.push_back(taught);
    }
    for (const LessonData* lesson : lessons) {
        if (!lesson)
            continue;
        for (const CharacterData* cd : lesson->characters) {
            if (!cd)
                continue;
            for (const SpokenExample& ex : cd->spokenExamples) {
                const QString text = ex.hangul.trimmed();
                // The first letter to name a word keeps it; a later duplicate is dropped together
                // with its own meaning and clip.
                if (text.isEmpty() || seen.contains(text))
                    continue;
                seen.insert(text);
                CourseWord w{text, ex.romaja, ex.meaningLoc, ex.audioClip, cd, -1, false};
                const std::optional<std::set<char32_t>> letters = lettersOf(text);
                if (!letters) {
                    w.malformed = true;
                } else {
                    // The sets only grow, so the first one that covers the word is the earliest
                    // lesson. A word whose letters come in lessons 0, 1 and 3 fails on sets 0 to 2
                    // and gets writableAt 3; one that no set covers keeps -1.
                    for (std::size_t i = 0; i < taughtBy.size(); ++i) {
                        bool all = true;
                        for (char32_t l : *letters)
                            all = all && taughtBy[i].count(l);
                        if (all) {
                            w.writableAt = int(i);
                            break;
                        }
                    }
                }
                words.push_back(w);
            }
        }
    }
    return words;
}

// Chooses up to max words in order of preference: those that become writable in this lesson,
// earlier ones not yet written, then earlier ones written before. Course order holds within each
// group, and the result can be shorter than max, or empty.
QList<CourseWord> wordsForLesson(const QList<const LessonData*>& lessons, int lessonIndex,
                                 const QStringList& written, int max) {
    QList<CourseWord> chosen;
    if (lessonIndex < FirstWordsLesson || lessonIndex >= lessons.size() || max <= 0)
        return chosen;
    QList<CourseWord> fresh, unwritten, rest;
    for (const CourseWord& w : courseWords(lessons)) {
        if (w.malformed) {
            qCWarning(lcApp).noquote()
                << "word skipped, not made of modern Hangul syllables:" << w.hangul
                << (w.from ? QStringLiteral("(") + w.from->assetPath + QStringLiteral(")")
                           : QString());
            continue;
        }
        // Malformed words are gone by now, so each code point is one syllable block and the length
        // can be compared with MaxWordBlocks.
        if (w.writableAt < 0 || w.writableAt > lessonIndex ||
            w.hangul.toUcs4().size() > MaxWordBlocks)
            continue;
        // Tested before the written list, so this lesson's own words come first again when the
        // lesson is repeated.
        if (w.writableAt == lessonIndex)
            fresh << w;
        else if (!written.contains(w.hangul))
            unwritten << w;
        else
            rest << w;
    }
    // With max 5 and groups of 2, 2 and 4 words, the result takes both of the first, both of the
    // second and one of the third.
    for (const QList<CourseWord>* list : {&fresh, &unwritten, &rest})
        for (const CourseWord& w : *list)
            if (chosen.size() < max)
                chosen << w;
    return chosen;
}

// Follows the order of the written list, not the course's. A text that the course no longer has as
// an example word is left out.
QList<WrittenWordText> writtenWords(const QList<const LessonData*>& lessons,
                                    const QStringList& written, int locIndex) {
    QList<WrittenWordText> out;
    if (written.isEmpty())
        return out;
    const QList<CourseWord> words = courseWords(lessons);
    for (const QString& w : written)
        for (const CourseWord& c : words)
            if (c.hangul == w) {
                // A language without a meaning for the word yields an empty text, and the line
                // then ends after the romaja, without the dot.
                const QString meaning = c.meaningLoc.value(locIndex);
                out.push_back({c, meaning.isEmpty() ? c.hangul + QLatin1Char(' ') + c.romaja
                                                    : c.hangul + QLatin1Char(' ') + c.romaja +
                                                          QStringLiteral(" · ") + meaning});
                break;
            }
    return out;
}

// The maps hold pointers to the course's records and patterns, so the course must outlive this
// object. Letters without a pattern are passed over and are unknown to both maps.
CourseBlocks::CourseBlocks(const QList<const LessonData*>& hangulLessons, ContentStore* content,
                           VariantName variantName)
    : m_content(content), m_variantName(std::move(variantName)) {
    for (const LessonData* lesson : hangulLessons) {
        if (!lesson)
            continue;
        for (const CharacterData* cd : lesson->characters) {
            if (!cd || !cd->gesturePattern)
                continue;
            const std::string name = baseName(cd->assetPath).toStdString();
            // emplace keeps the first entry, so of two letters with the same file name the earlier
            // in the course is used, in both maps alike.
            m_characters.emplace(name, cd);
            m_letters.emplace(name, cd->gesturePattern);
        }
    }
    // Both callbacks capture this, so the object has to stay at its address while m_source is in
    // use; in a copy they would still read the maps of the first.
    m_source.letter = [this](std::string_view name) -> const recogniser::StrokePattern* {
        const auto it = m_letters.find(name);
        return it == m_letters.end() ? nullptr : it->second;
    };
    m_source.variant = [this](std::string_view name, hangul::ShapeClass shape, hangul::Role role) {
        return variant(name, shape, role);
    };
}

const CharacterData* CourseBlocks::letter(std::string_view name) const {
    const auto it = m_characters.find(name);
    return it == m_characters.end() ? nullptr : it->second;
}

const recogniser::StrokePattern*
CourseBlocks::variant(std::string_view letter, hangul::ShapeClass shape, hangul::Role role) {
    if (!m_variantName)
        return nullptr;
    const std::optional<std::string> name = m_variantName(letter, shape, role);
    if (!name)
        return nullptr;
    auto it = m_variants.find(*name);
    // A failed lookup is stored too, as null, so that a missing variant is searched for and logged
    // once per name, not each time a block needs it.
    if (it == m_variants.end()) {
        const QString path = QStringLiteral("Patterns/Hangul/") + QString::fromStdString(*name);
        const StrokePattern* p = m_content ? m_content->pattern(path) : nullptr;
        const recogniser::StrokePattern* found = nullptr;
        // A pattern without strokes counts as missing, because there would be nothing to write.
        if (p && !p->strokes.empty())
            found = p;
        else
            qCWarning(lcApp).noquote()
                << "pattern variant missing:" << path + QStringLiteral(", the letter scaled");
        it = m_variants.emplace(*name, found).first;
    }
    return it->second;
}

// Returns nothing when composeBlock does. A block with letters the course lacks is still returned,
// its missing list filled, and the warnings repeat on each call.
std::optional<hangul::BlockPattern> CourseBlocks::compose(char32_t syllable) {
    std::optional<hangul::BlockPattern> block = hangul::composeBlock(syllable, m_source);
    if (block)
        for (const std::string& name : block->missing)
            qCWarning(lcApp).noquote()
                << "block" << QString::fromUcs4(&syllable, 1)
                << "has a letter the course does not teach:" << QString::fromStdString(name);
    return block;
}

} // namespace sseugi
