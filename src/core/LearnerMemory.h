#pragma once

#include "core/Content.h"
#include "memory/Memory.h"

#include <QList>
#include <QObject>
#include <QString>

namespace sseugi {

class UserdataStore;

// What the app remembers of the learner's memory: every judged attempt (a repetition of the
// drawing phase, a practice answer, a word written) is a review of its letter's or word's card,
// graded from what happened (memory::gradeOf) and scheduled by the memory model. The cards and the
// review log live in the learner's record; a review changes it in memory, and the next commit of
// the store (the end of the piece of work, as for XP) writes it. Made once by the app and handed
// in (Services::memory).
class LearnerMemory : public QObject {
    Q_OBJECT
    // Letters due for review now, for the entries that offer them.
    Q_PROPERTY(int dueLetterCount READ dueLetterCount NOTIFY changed)

public:
    explicit LearnerMemory(UserdataStore& store, QObject* parent = nullptr);

    static memory::CardKey letterKey(const CharacterData& cd);
    static memory::CardKey wordKey(sseugi::KanaSet script, const QString& text);

    // A review of the letter now, graded from the attempt, with the XP it earned.
    void reviewLetter(const CharacterData& cd, const memory::Attempt& attempt, int xp);
    // The same for a word written in a script (its text as written, "가나").
    void reviewWord(sseugi::KanaSet script, const QString& text, const memory::Attempt& attempt,
                    int xp);
    // Any card, with the grade given: the two above and a test's crafted review.
    void review(const memory::CardKey& key, memory::Grade grade, bool firstTry, int xp);

    // The letters' cards due now, most overdue first (memory::dueQueue); words are left out.
    QList<memory::CardKey> dueLetters() const;
    int dueLetterCount() const;
    // The moment "now" is for the model: the clock's, in whole seconds.
    static memory::Seconds now();

signals:
    // A review was kept or the record was replaced: what is due may have changed.
    void changed();

private:
    UserdataStore& m_store;
};

} // namespace sseugi
