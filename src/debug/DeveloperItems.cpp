/*
 * Fills the developer menu and carries out what is picked there. The two halves share nothing but
 * the identifier: addItems() packs an action and its indices into one string joined by colons, and
 * act() splits it again and calls the menu host or the app. A new kind of entry, or a changed
 * identifier, therefore needs both methods changed together.
 */
#include "debug/DeveloperItems.h"

#include "core/AppManager.h"
#include "core/MenuHost.h"
#include "core/SceneNames.h"
#include "core/Userdata.h"
#include "debug/DebugMenu.h"
#include "platform/Log.h"

namespace sseugi {

namespace {
// The order here is the order in which the scripts' lessons and letters are listed in the menu.
const struct {
    KanaSet kanaSet;
    const char* name;
} Scripts[] = {
    {KanaSet::Hangul, "Hangul"}, {KanaSet::Hiragana, "Hiragana"}, {KanaSet::Katakana, "Katakana"}};

const char* scriptName(KanaSet ks) {
    for (const auto& s : Scripts)
        if (s.kanaSet == ks)
            return s.name;
    return "?";
}
} // namespace

DeveloperItems::DeveloperItems(AppManager& app, MenuHost& menu, DebugMenu& debugMenu,
                               QObject* parent)
    : QObject(parent), m_app(app), m_menu(menu), m_debugMenu(debugMenu) {
    connect(&debugMenu, &DebugMenu::OnMenuOpened, this, &DeveloperItems::addItems);
    connect(&debugMenu, &DebugMenu::OnItemClicked, this, &DeveloperItems::act);
}

void DeveloperItems::addItems() {
    // The scene's name goes into the identifier as it is, so it must hold no colon: act() accepts
    // a scene only when the split gives exactly two parts.
    for (const QString& scene : {SceneNames::AppIntro, SceneNames::LessonIntro, SceneNames::Lesson,
                                 SceneNames::LessonOutro, SceneNames::BonusLesson,
                                 SceneNames::AppOutro, SceneNames::Practice, SceneNames::About,
                                 SceneNames::Settings, SceneNames::Faq, SceneNames::Contact})
        m_debugMenu.AddItem(QStringLiteral("Scene ") + scene, QStringLiteral("scene:") + scene);
    for (const auto& s : Scripts) {
        const auto& lessons = m_app.lessonsOf(s.kanaSet);
        for (int i = 0; i < lessons.size(); ++i) {
            // Labels count lessons from 1, identifiers from 0: "Lesson Hangul 3" carries lesson
            // index 2. A letter's entry does the same, with the letter's own index, also from 0,
            // at the end.
            m_debugMenu.AddItem(
                QStringLiteral("Lesson %1 %2").arg(QLatin1String(s.name)).arg(i + 1),
                QStringLiteral("lesson:%1:%2").arg(int(s.kanaSet)).arg(i));
            const auto& chars = lessons[i]->characters;
            for (int c = 0; c < chars.size(); ++c)
                m_debugMenu.AddItem(
                    QStringLiteral("Letter %1 %2 (%3), lesson %4")
                        .arg(QLatin1String(s.name), chars[c]->kana, chars[c]->displayName())
                        .arg(i + 1),
                    QStringLiteral("letter:%1:%2:%3").arg(int(s.kanaSet)).arg(i).arg(c));
        }
    }
    // The label names what a tap will do, read from the mode at this opening.
    m_debugMenu.AddItem(m_app.IsScreenshotMode() ? QStringLiteral("Screenshot mode: turn off")
                                                 : QStringLiteral("Screenshot mode: turn on"),
                        QStringLiteral("screenshot"));
    m_debugMenu.AddItem(QStringLiteral("Print the learner's record"), QStringLiteral("record"));
}

void DeveloperItems::act(const QString& id) {
    qCInfo(lcApp).noquote() << "developer menu:" << id;
    const QStringList parts = id.split(QLatin1Char(':'));
    const QString what = parts.value(0);
    if (what == QLatin1String("scene") && parts.size() == 2) {
        m_menu.LoadScene(parts[1]);
        return;
    }
    if ((what == QLatin1String("lesson") && parts.size() == 3) ||
        (what == QLatin1String("letter") && parts.size() == 4)) {
        const auto ks = KanaSet(parts[1].toInt());
        const int lesson = parts[2].toInt();
        // A lesson's identifier has no fourth part; value(3) then gives an empty string, which
        // reads as 0, the lesson's first character.
        const int character = parts.value(3).toInt();
        const auto& lessons = m_app.lessonsOf(ks);
        // The lesson index is checked before it is used to look up the characters. A lesson of
        // five characters takes 0 to 4; one without characters still takes 0, so that its intro
        // can be reached.
        if (lesson < 0 || lesson >= lessons.size() || character < 0 ||
            character >= std::max<qsizetype>(1, lessons[lesson]->characters.size())) {
            qCWarning(lcApp).noquote() << "developer menu: no such place:" << id;
            return;
        }
        qCInfo(lcApp).noquote() << "developer jump to" << scriptName(ks) << "lesson" << lesson
                                << "character" << character;
        // Both kinds of jump share the checks above and differ only in the phase they start: a
        // lesson opens at its intro, a letter goes straight to the lesson itself.
        m_app.JumpTo(ks, lesson, character,
                     what == QLatin1String("lesson") ? AppPhase::LessonIntro : AppPhase::Lesson);
        return;
    }
    if (id == QLatin1String("screenshot")) {
        m_app.setScreenshotMode(!m_app.IsScreenshotMode());
        qCInfo(lcApp).noquote() << "screenshot mode" << (m_app.IsScreenshotMode() ? "on" : "off");
        return;
    }
    if (id == QLatin1String("record")) {
        // Without noquote() the text would be printed in quotes, with its own quotes and line
        // breaks escaped.
        qCInfo(lcApp).noquote() << QString::fromUtf8(UserdataFile::serialize(m_app.userdata()));
        return;
    }
    qCWarning(lcApp).noquote() << "developer menu: unknown entry:" << id;
}

} // namespace sseugi
