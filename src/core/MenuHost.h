#pragma once

#include "core/CoursePosition.h"

#include <QList>
#include <QString>

namespace sseugi {

// What the menu shows when it opens, freshly built by the flow controller each time.
// A word the learner has written in a lesson's "Words" stage, as the menu lists it.
struct WrittenWord {
    QString hangul;
    QString text; // "고기 gogi · meat": the word, how it sounds and what it means
    const AudioClip* clip = nullptr;
};

struct MenuContents {
    bool showBookmark = false;
    bool showBonusLesson = false;
    bool showSkipIntro = false;
    QList<CharMenuBtnData> hiraBtnData;
    QList<CharMenuBtnData> kataBtnData;
    QList<CharMenuBtnData> hangulBtnData;
    QList<PracButtonData> pracBtnData;
    QList<WrittenWord> wordsWritten;
    // The Review entry's text ("12 letters to review"); empty: nothing is due, no entry.
    QString reviewText;
};

// What the flow controller asks of the menu, which stands on a floor above it: scene changes
// that fade while the menu is open, whether it is open, and opening it.
class MenuHost {
public:
    virtual ~MenuHost() = default;
    virtual bool IsOpen() const = 0;
    virtual void LoadScene(const QString& sceneName) = 0;
    virtual void Open(const MenuContents& contents) = 0;
};

} // namespace sseugi
