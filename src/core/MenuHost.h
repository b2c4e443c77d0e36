#pragma once

#include "core/CoursePosition.h"

#include <QList>
#include <QString>

namespace sseugi {

// What the menu shows when it opens, freshly built by the flow controller each time.
struct MenuContents {
    // The Review entry's text ("12 letters to review"); empty: nothing is due, no entry.
    QString reviewText;
    bool showBookmark = false;
    bool showBonusLesson = false;
    bool showSkipIntro = false;
    QList<CharMenuBtnData> hiraBtnData;
    QList<CharMenuBtnData> kataBtnData;
    QList<CharMenuBtnData> hangulBtnData;
    QList<PracButtonData> pracBtnData;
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
