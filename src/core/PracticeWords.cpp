/*
 * Builds practice questions from the Hangul course's example words. wordQuestions picks the words
 * by the lessons reached and hands each to practiceWord, which composes it block by block and
 * returns null as soon as one block fails, so a question never holds part of a word.
 */
#include "core/PracticeWords.h"

#include "platform/Log.h"

namespace sseugi {

namespace {
// Copies the recogniser's part only; whatever the course's type adds stays at its default.
StrokePattern toCoursePattern(const recogniser::StrokePattern& p) {
    StrokePattern out;
    static_cast<recogniser::StrokePattern&>(out) = p;
    return out;
}
} // namespace

std::shared_ptr<const PracticeWord> practiceWord(const CourseWord& word, CourseBlocks& blocks) {
    auto out = std::make_shared<PracticeWord>();
    out->hangul = word.hangul;
    out->romaja = word.romaja;
    out->meaningLoc = word.meaningLoc;
    out->clip = word.clip;
    // Split by code point, so each precomposed syllable is one block: 고기 gives two.
    const QList<uint> syllables = word.hangul.toUcs4();
    if (syllables.isEmpty() || syllables.size() > MaxWordBlocks) {
        qCInfo(lcApp).noquote() << "practice word left out, not 1 to" << MaxWordBlocks
                                << "blocks:" << word.hangul;
        return nullptr;
    }
    for (const uint c : syllables) {
        const std::optional<hangul::BlockPattern> block = blocks.compose(char32_t(c));
        if (!block || !block->missing.empty() || block->pattern.strokes.empty()) {
            qCInfo(lcApp).noquote()
                << "practice word left out, a block cannot be composed:" << word.hangul;
            return nullptr;
        }
        PracticeWord::Block b;
        b.text = QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
        b.pattern = toCoursePattern(block->pattern);
        b.pattern.id = (QStringLiteral("block_") + b.text).toStdString();
        // A letter the course has no data for is missing from the hints but does not fail the
        // word.
        for (const hangul::PlacedLetter& l : block->block.letters)
            if (const CharacterData* cd = blocks.letter(l.name))
                b.letters << cd;
        out->blocks << std::move(b);
    }
    return out;
}

PracticeQuestionList wordQuestions(const QList<const LessonData*>& hangulLessons,
                                   int lessonsReached, ContentStore* content) {
    PracticeQuestionList out;
    if (lessonsReached <= FirstWordsLesson)
        return out;
    CourseBlocks blocks(hangulLessons, content, hangul::variantName);
    for (const CourseWord& w : courseWords(hangulLessons)) {
        // writableAt counts lessons from zero: a word with 4 needs lessonsReached of 5 or more,
        // and a negative value is never writable.
        if (w.malformed || w.writableAt < 0 || w.writableAt >= lessonsReached)
            continue;
        if (std::shared_ptr<const PracticeWord> word = practiceWord(w, blocks)) {
            auto q = std::make_shared<PracticeQuestion>();
            q->word = std::move(word);
            out << q;
        }
    }
    return out;
}

} // namespace sseugi
