// libFuzzer target for the learner's settings as the app reads them: the first byte picks the
// reader, the rest is its input.
//   0  the settings.json of earlier versions (read once, when a first-version record is migrated)
//   1  the record's settings section: the bytes stand as its value in a record of this version
// The settings read are fitted to the shipped course as at start.
//
// Besides crashes and sanitizer reports the target aborts when a fitted position is not a place
// in its script's course (a script without lessons, a lesson or character outside it, a phase
// that cannot be resumed), when fitting twice changes the settings again, or when the settings
// do not read back as they were written.

#include "FuzzCourse.h"
#include "core/Course.h"
#include "core/CourseFit.h"
#include "core/LearnerSettings.h"
#include "core/Userdata.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace sseugi;

namespace {

const Course& course() {
    return fuzz::shippedCourse("settings_fuzz", KanaSet::Hiragana, "Hiragana");
}

[[noreturn]] void broken(const char* what, KanaSet k, const ScriptPosition& p) {
    std::fprintf(stderr, "settings_fuzz: %s (%s: lesson %d, character %d, phase %d)\n", what,
                 LearnerSettingsFile::scriptKey(k), p.lessonIndex, p.characterIndex,
                 int(p.appPhase));
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Course& c = course();
    if (size < 1)
        return 0;
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    LearnerSettings s;
    if (data[0] % 2 == 0) {
        const auto read = LearnerSettingsFile::fromLegacyJson(bytes, nullptr);
        if (!read)
            return 0;
        s = *read;
    } else {
        const auto u = UserdataFile::deserialize(
            R"({"$type": "Userdata", "recordVersion": 2, "settings": )" + bytes + "}", nullptr);
        if (!u)
            return 0;
        s = u->settings;
    }
    fitSettingsToCourse(s, c);
    for (KanaSet k : {KanaSet::Hiragana, KanaSet::Katakana, KanaSet::Hangul}) {
        const auto& p = s.scripts[size_t(k)];
        if (!p)
            continue;
        const auto& lessons = c.lessonsOf(k);
        if (lessons.isEmpty())
            broken("a position in a script without lessons", k, *p);
        if (p->lessonIndex < 0 || p->lessonIndex >= lessons.size())
            broken("a lesson outside the course", k, *p);
        const auto chars = lessons[p->lessonIndex]->characters.size();
        if (p->characterIndex < 0 || (chars > 0 && p->characterIndex >= chars))
            broken("a character outside the lesson", k, *p);
        const int phase = int(p->appPhase);
        if (phase != 1 && phase != 2 && phase != 3 && phase != 7 && phase != 8)
            broken("a phase that cannot be resumed", k, *p);
    }
    LearnerSettings again = s;
    if (fitSettingsToCourse(again, c))
        std::fprintf(stderr, "settings_fuzz: fitting twice changed the settings\n"), std::abort();
    // What the record writes back must read back the same (times to the second, as written).
    LearnerSettings back = LearnerSettingsFile::fromJson(LearnerSettingsFile::toJson(s));
    if (s.reminderTime.isValid()) {
        if (!back.reminderTime.isValid() ||
            back.reminderTime.toSecsSinceEpoch() != s.reminderTime.toSecsSinceEpoch())
            std::fprintf(stderr, "settings_fuzz: the reminder time does not read back\n"),
                std::abort();
        back.reminderTime = s.reminderTime;
    }
    if (!(back == s))
        std::fprintf(stderr, "settings_fuzz: the settings do not read back\n"), std::abort();
    return 0;
}
