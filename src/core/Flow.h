#pragma once

#include "core/Content.h"

#include <QString>
#include <QUrl>

namespace sseugi {

class Node;

// What the floors below the screens (the widgets and the drawing phase) may ask of the flow
// controller, and nothing more: a letter's and a script's XP, recording a gain and committing it,
// where the learner is in the lesson, the overlay where dialogs open, the interface texts, and
// links out of the app. AppManager implements it; AppContext hands it in (`Services::flow`), so
// nothing on those floors reaches the whole AppManager.
class Flow {
public:
    // The top of a script's progress bar.
    static constexpr int KanaSetProgBarMax = 200;

    virtual int GetCharExp(const QString& kana) const = 0;
    virtual int GetKanaSetExp(sseugi::KanaSet ks) const = 0;
    // Adds a gain to a letter's XP; SaveUserdata commits what was added.
    virtual void SetCharExp(const QString& kana, int expGain) = 0;
    virtual void SaveUserdata() = 0;
    // The script of the learner's place, the letter's index in the lesson and the lesson's size,
    // and whether the place is a review's.
    virtual sseugi::KanaSet KanaSet() const = 0;
    virtual int CharacterIndex() const = 0;
    virtual int LessonCharCount() const = 0;
    virtual bool IsReviewing() const = 0;
    // Where dialogs open, above every scene.
    virtual Node* overlay() const = 0;
    virtual QString GetLoc(const QString& tag) const = 0;
    // Web and mail links only; anything else is refused with a log line.
    virtual void OpenLink(const QUrl& url) = 0;

protected:
    ~Flow() = default;
};

} // namespace sseugi
