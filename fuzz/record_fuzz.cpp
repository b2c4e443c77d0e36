// libFuzzer target for the learner's record: the bytes are read as a user.dat through the same
// deserialiser the app uses, and a record that reads is fitted to the shipped course as at start.
//
// Besides crashes and sanitizer reports the target aborts when a fitted record could still send
// the flow somewhere the course does not have: a phase without a scene, a script without lessons,
// a lesson or character index outside the course, a language outside the five; or when fitting
// twice changes the record again; when a card of the memory model holds a figure out of its range
// (stability, difficulty, times, reviews and lapses), two cards share a key, the review log is
// longer than its bound or holds a review that is not one; or when the cards and the log do not
// survive a write and a read.

#include "FuzzCourse.h"
#include "core/Course.h"
#include "core/CourseFit.h"
#include "core/CourseWords.h"
#include "core/Userdata.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <tuple>

using namespace sseugi;

namespace {

const Course& course() {
    return fuzz::shippedCourse("record_fuzz", KanaSet::Hangul, "Hangul");
}

[[noreturn]] void broken(const char* what, const Userdata& u) {
    std::fprintf(stderr,
                 "record_fuzz: %s (phase %d, kanaSet %d, lesson %d, character %d, loc %d)\n", what,
                 int(u.appPhase), int(u.kanaSet), u.lessonIndex, u.characterIndex, u.locIndex);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Course& c = course();
    auto u = UserdataFile::deserialize(
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)), nullptr);
    if (!u)
        return 0;
    fitToCourse(*u, c);
    const int phase = int(u->appPhase);
    if (phase != 0 && phase != 1 && phase != 2 && phase != 3 && phase != 7 && phase != 8)
        broken("a phase without a scene", *u);
    if (int(u->kanaSet) < 0 || int(u->kanaSet) > 2 || c.lessonsOf(u->kanaSet).isEmpty())
        broken("a script without lessons", *u);
    const auto& lessons = c.lessonsOf(u->kanaSet);
    if (u->lessonIndex < 0 || u->lessonIndex >= lessons.size())
        broken("a lesson outside the course", *u);
    const auto chars = lessons[u->lessonIndex]->characters.size();
    if (u->characterIndex < 0 || (chars > 0 && u->characterIndex >= chars))
        broken("a character outside the lesson", *u);
    if (u->locIndex < 0 || u->locIndex >= LanguageCount)
        broken("a language outside the five", *u);
    Userdata again = *u;
    if (fitToCourse(again, c))
        broken("fitting twice changed the record", *u);
    std::set<std::tuple<int, std::string, std::string>> keys;
    for (const memory::Card& card : u->cards) {
        const memory::CardState& s = card.state;
        if (!(s.stability >= memory::MinStability && s.stability <= memory::MaxStability) ||
            !(s.difficulty >= memory::MinDifficulty && s.difficulty <= memory::MaxDifficulty))
            broken("a card's stability or difficulty is out of range", *u);
        if (s.lastReview < 0 || s.due < s.lastReview || s.due > UserdataFile::MaxTime ||
            s.reps < 1 || s.lapses < 0 || s.lapses > s.reps)
            broken("a card's times or counts are out of range", *u);
        if (card.key.script.empty() || card.key.text.empty() ||
            !keys.emplace(int(card.key.kind), card.key.script, card.key.text).second)
            broken("a card without a key, or two cards of one key", *u);
        // The model takes any card read without dividing by zero or leaving its ranges.
        const memory::CardState next = memory::review(s, memory::Grade::Again, s.lastReview - 1);
        if (!(next.stability >= memory::MinStability) || next.due < next.lastReview)
            broken("a review of a card read leaves the model's ranges", *u);
    }
    if (u->reviews.size() > qsizetype(memory::MaxLoggedReviews))
        broken("the review log is longer than its bound", *u);
    for (const memory::Review& r : u->reviews)
        if (r.at < 0 || r.at > UserdataFile::MaxTime || int(r.grade) < 1 || int(r.grade) > 4 ||
            r.xp < 0 || r.key.script.empty() || r.key.text.empty())
            broken("a review that is not one", *u);
    // What the serialiser writes back must read back, cards and log included.
    const auto back = UserdataFile::deserialize(UserdataFile::serialize(*u), nullptr);
    if (!back)
        broken("a fitted record does not read back", *u);
    if (back->cards.size() != u->cards.size() || back->reviews.size() != u->reviews.size())
        broken("the cards or the log do not read back whole", *u);
    for (qsizetype i = 0; i < u->cards.size(); ++i)
        if (!(back->cards[i].key == u->cards[i].key) ||
            !(back->cards[i].state == u->cards[i].state))
            broken("a card does not read back as it was", *u);
    // The words written: each a word of one to four modern syllables, once, and read back whole.
    if (u->wordsWritten.size() > MaxWordsWritten || back->wordsWritten != u->wordsWritten)
        broken("the words written do not read back whole", *u);
    for (const QString& w : u->wordsWritten) {
        const QList<uint> text = w.toUcs4();
        bool word =
            !text.isEmpty() && text.size() <= MaxWordBlocks && u->wordsWritten.count(w) == 1;
        for (uint c : text)
            word = word && c >= 0xAC00 && c <= 0xD7A3;
        if (!word)
            broken("a word written that is not one", *u);
    }
    // The place in a Words stage: none, or one that holds together, read back as it was.
    const WordsPlace& p = u->wordsPlace;
    if (!(back->wordsPlace == p))
        broken("the place in the Words stage does not read back as it was", *u);
    if (p.kept() && (p.words.isEmpty() || p.words.size() > MaxStageWords || p.word < 0 ||
                     p.word >= p.words.size() || p.blocksDone < 0 ||
                     p.blocksDone >= p.words[p.word].toUcs4().size()))
        broken("a place in the Words stage that does not hold together", *u);
    return 0;
}
