/*
 * Repairs a record in place so that its position can be looked up in the course's lists.
 * fitToCourse runs its repairs in turn: the progress numbers, the positions kept per script, the
 * language, then the record's own place. Every position goes through fitPlace; a kept one is first
 * copied into a temporary Userdata so that it meets the same checks. fitPlace goes from the widest
 * field to the narrowest, because the lesson can only be checked once the script is settled, and
 * the character once the lesson is. Each repair reports whether it changed anything, and the
 * answers are joined without skipping a repair.
 */
#include "core/CourseFit.h"

#include "core/Course.h"
#include "platform/Log.h"

#include <algorithm>
#include <iterator>

namespace sseugi {

namespace {
// The script, lesson, character and phase of u moved to the nearest place the course has; log
// lines name the subject ("userdata", or the kept position of a script). True when it moved.
bool fitPlace(Userdata& u, const Course& course, const QString& subject);
bool fitProgress(Userdata& u);
} // namespace

bool fitToCourse(Userdata& u, const Course& course) {
    bool changed = fitProgress(u);
    // The call stands left of || so that it runs even when the progress has already changed; with
    // the operands swapped, one corrected XP value would skip the settings. The return below keeps
    // the same order for fitPlace.
    changed = fitSettingsToCourse(u.settings, course) || changed;
    if (u.locIndex < 0 || u.locIndex >= LanguageCount) {
        qCWarning(lcApp).noquote()
            << QStringLiteral("userdata locIndex %1 is not in the course; showing English")
                   .arg(u.locIndex);
        u.locIndex = 0;
        changed = true;
    }
    return fitPlace(u, course, QStringLiteral("userdata")) || changed;
}

namespace {

bool fitPlace(Userdata& u, const Course& course, const QString& subject) {
    bool changed = false;
    // Only logs the repair and marks the place as changed. The caller assigns the fields after the
    // call, so that the log line shows the value as it was found.
    auto fix = [&](const char* field, qint64 value, const QString& opens,
                   const QString& problem = QStringLiteral("is not in the course")) {
        qCWarning(lcApp).noquote() << QStringLiteral("%1 %2 %3 %4; %5")
                                          .arg(subject, QLatin1String(field))
                                          .arg(value)
                                          .arg(problem, opens);
        changed = true;
    };
    const int phase = int(u.appPhase);
    // The accepted phases have a gap, so a test of lowest and highest alone would let 4, 5 and 6
    // through.
    static const int phases[] = {0, 1, 2, 3, 7, 8};
    if (std::find(std::begin(phases), std::end(phases), phase) == std::end(phases)) {
        fix("appPhase", phase, QStringLiteral("opening the lesson's intro"));
        u.appPhase = AppPhase::LessonIntro;
        u.characterIndex = 0;
    }
    const int ks = int(u.kanaSet);
    const bool knownScript = ks >= int(KanaSet::Hiragana) && ks <= int(KanaSet::Hangul);
    // The number is tested before the lessons are asked for: lessonsOf answers a script it does
    // not know with the katakana lessons, so an unknown one would otherwise pass as present.
    if (!knownScript || course.lessonsOf(u.kanaSet).isEmpty()) {
        fix("kanaSet", ks, QStringLiteral("opening the start of the Hangul course"));
        u.kanaSet = KanaSet::Hangul;
        u.lessonIndex = 0;
        u.characterIndex = 0;
        if (u.appPhase != AppPhase::AppIntro)
            u.appPhase = AppPhase::LessonIntro;
    }
    const auto& lessons = course.lessonsOf(u.kanaSet);
    if (lessons.isEmpty())
        return changed; // no course at all: nothing to fit to
    if (u.lessonIndex < 0) {
        fix("lessonIndex", u.lessonIndex, QStringLiteral("opening the first lesson"));
        u.lessonIndex = 0;
        u.characterIndex = 0;
        if (u.appPhase != AppPhase::AppIntro)
            u.appPhase = AppPhase::LessonIntro;
    } else if (u.lessonIndex >= lessons.size()) {
        // Beyond the last lesson the learner has finished it: its outro leads on to the end.
        fix("lessonIndex", u.lessonIndex, QStringLiteral("opening the last lesson's outro"));
        // With 10 lessons, an index of 50 becomes 9, and if that lesson has 5 letters the
        // character becomes 4. A lesson without letters gives 0 here, not -1.
        u.lessonIndex = int(lessons.size()) - 1;
        u.characterIndex = std::max(0, int(lessons.last()->characters.size()) - 1);
        if (u.appPhase != AppPhase::BonusLesson && u.appPhase != AppPhase::AppOutro)
            u.appPhase = AppPhase::LessonOutro;
    }
    const int chars = int(lessons[u.lessonIndex]->characters.size());
    // In a lesson without letters no index can be inside, so only a negative one is moved there;
    // zero and above stay as they are.
    if (u.characterIndex < 0 || (chars > 0 && u.characterIndex >= chars)) {
        if (u.appPhase == AppPhase::LessonOutro) {
            fix("characterIndex", u.characterIndex,
                QStringLiteral("opening lesson %1's outro").arg(u.lessonIndex + 1));
            u.characterIndex = std::max(0, chars - 1);
        } else {
            fix("characterIndex", u.characterIndex,
                QStringLiteral("opening lesson %1's intro").arg(u.lessonIndex + 1));
            u.characterIndex = 0;
            // Just the phase that shows a letter falls back to the intro; the others keep their
            // phase and only have the index reset.
            if (u.appPhase == AppPhase::Lesson)
                u.appPhase = AppPhase::LessonIntro;
        }
    }
    const LessonData* lesson = lessons[u.lessonIndex];
    const bool inTheLesson = u.appPhase == AppPhase::Lesson || u.appPhase == AppPhase::LessonOutro;
    if (!lesson->available && inTheLesson) {
        // Its intro says the lesson is unavailable; every later lesson keeps its place. The bonus
        // lesson and the course end do not need it.
        fix("lessonIndex", u.lessonIndex, QStringLiteral("opening its intro"),
            QStringLiteral("names a lesson that could not be loaded"));
        u.appPhase = AppPhase::LessonIntro;
        u.characterIndex = 0;
    }
    return changed;
}
} // namespace

bool fitSettingsToCourse(LearnerSettings& s, const Course& course) {
    bool changed = false;
    for (KanaSet k : {KanaSet::Hiragana, KanaSet::Katakana, KanaSet::Hangul}) {
        std::optional<ScriptPosition>& p = s.scripts[size_t(k)];
        if (!p)
            continue;
        const QString subject =
            QStringLiteral("settings %1").arg(QLatin1String(LearnerSettingsFile::scriptKey(k)));
        // Settled before fitPlace is called, which would answer an empty script by moving the
        // place to Hangul; that place would then be stored under this script.
        if (course.lessonsOf(k).isEmpty()) {
            qCWarning(lcApp).noquote()
                << subject + QStringLiteral(" position forgotten; the script has no lessons");
            p.reset();
            changed = true;
            continue;
        }
        // A scratch record carries the kept position through fitPlace. Its script is known to have
        // lessons by now, so fitPlace leaves kanaSet alone, and writing back the lesson, character
        // and phase is enough.
        Userdata place;
        place.kanaSet = k;
        place.lessonIndex = p->lessonIndex;
        place.characterIndex = p->characterIndex;
        place.appPhase = p->appPhase;
        if (!fitPlace(place, course, subject))
            continue;
        *p = ScriptPosition{place.lessonIndex, place.characterIndex, place.appPhase};
        changed = true;
    }
    return changed;
}

namespace {
// Sets negative values to 0 in place. The two fields are counted apart, so a letter with both
// negative adds 2 to the number in the single log line. A record without progress is left
// unchanged.
bool fitProgress(Userdata& u) {
    if (!u.progress)
        return false;
    int negative = 0;
    for (CharProg& p : *u.progress) {
        if (p.exp < 0) {
            p.exp = 0;
            ++negative;
        }
        if (p.lessonSecs < 0) {
            p.lessonSecs = 0;
            ++negative;
        }
    }
    if (negative > 0)
        qCWarning(lcApp).noquote()
            << QStringLiteral("userdata progress: %1 negative exp or lessonSecs value(s) counted "
                              "as 0")
                   .arg(negative);
    return negative > 0;
}

} // namespace

} // namespace sseugi
