/*
 * Turns judged attempts into reviews and answers which letters are due. The letter and word
 * entries build a card key and grade the attempt, then share one path that schedules the card and
 * hands the review to the store. Nothing is saved here; the cards stay in the store, and its
 * replacement is passed on as a change.
 */
#include "core/LearnerMemory.h"

#include "core/LearnerSettings.h"
#include "core/UserdataStore.h"
#include "platform/Clock.h"

#include <span>

namespace sseugi {

LearnerMemory::LearnerMemory(UserdataStore& store, QObject* parent)
    : QObject(parent), m_store(store) {
    connect(&m_store, &UserdataStore::replaced, this, &LearnerMemory::changed);
}

memory::CardKey LearnerMemory::letterKey(const CharacterData& cd) {
    return {memory::Kind::Letter, LearnerSettingsFile::scriptKey(cd.kanaSet),
            cd.kana.toStdString()};
}

memory::CardKey LearnerMemory::wordKey(sseugi::KanaSet script, const QString& text) {
    return {memory::Kind::Word, LearnerSettingsFile::scriptKey(script), text.toStdString()};
}

memory::Seconds LearnerMemory::now() {
    return Clock::now().toSecsSinceEpoch();
}

void LearnerMemory::reviewLetter(const CharacterData& cd, const memory::Attempt& attempt, int xp) {
    review(letterKey(cd), memory::gradeOf(attempt), memory::firstTry(attempt), xp);
}

void LearnerMemory::reviewWord(sseugi::KanaSet script, const QString& text,
                               const memory::Attempt& attempt, int xp) {
    if (text.isEmpty())
        return;
    review(wordKey(script, text), memory::gradeOf(attempt), memory::firstTry(attempt), xp);
}

// A script without a name gives an empty key part, so such a review is dropped without a signal.
void LearnerMemory::review(const memory::CardKey& key, memory::Grade grade, bool firstTry, int xp) {
    if (key.script.empty() || key.text.empty())
        return;
    const memory::Seconds at = now();
    // A card's first review starts from a default state. One moment serves both the schedule and
    // the log entry, and a negative XP is kept as 0.
    const memory::Card* card = m_store.card(key);
    const memory::CardState state =
        memory::review(card ? card->state : memory::CardState{}, grade, at);
    m_store.addReview(memory::Review{at, key, grade, firstTry, std::max(0, xp)}, state);
    emit changed();
}

QList<memory::CardKey> LearnerMemory::dueLetters() const {
    const QList<memory::Card>& cards = m_store.cards();
    QList<memory::CardKey> out;
    // The queue holds indices into the store's list, so the list must not change during the loop;
    // skipping words leaves the order intact.
    for (std::size_t i :
         memory::dueQueue(std::span<const memory::Card>(cards.constData(), cards.size()), now()))
        if (cards[qsizetype(i)].key.kind == memory::Kind::Letter)
            out << cards[qsizetype(i)].key;
    return out;
}

int LearnerMemory::dueLetterCount() const {
    const QList<memory::Card>& cards = m_store.cards();
    const memory::Seconds at = now();
    // As dueQueue judges: the clock, or the latest review if the clock was set back.
    memory::Seconds judged = at;
    // Words count towards the latest review too. With the clock at 900 and a last review at 1000,
    // a letter due at 950 is counted.
    for (const memory::Card& c : cards)
        if (!c.state.isNew())
            judged = std::max(judged, c.state.lastReview);
    int n = 0;
    for (const memory::Card& c : cards)
        n += c.key.kind == memory::Kind::Letter && !c.state.isNew() && c.state.due <= judged;
    return n;
}

} // namespace sseugi
