// libFuzzer target for the learner's record: the bytes are read as a user.dat through the same
// deserialiser the app uses, and a record that reads is fitted to the shipped course as at start.
//
// Besides crashes and sanitizer reports the target aborts when a fitted record could still send
// the flow somewhere the course does not have: a phase without a scene, a script without lessons,
// a lesson or character index outside the course, a language outside the five; or when fitting
// twice changes the record again.

#include "core/Course.h"
#include "core/CourseFit.h"
#include "core/Userdata.h"
#include "platform/Assets.h"

#include <QByteArray>
#include <QLoggingCategory>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace sseugi;

namespace {

const Course& course() {
    static const Course* c = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("sseugi.*=false\nsseugi=false"));
        Assets::setRoot(QStringLiteral(SSEUGI_CONTENT_DIR));
        auto* loaded = new Course;
        loaded->Load();
        if (loaded->lessonsOf(KanaSet::Hangul).isEmpty()) {
            std::fprintf(stderr, "record_fuzz: no Hangul course under %s\n", SSEUGI_CONTENT_DIR);
            std::abort();
        }
        return loaded;
    }();
    return *c;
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
    // What the serialiser writes back must read back.
    if (!UserdataFile::deserialize(UserdataFile::serialize(*u), nullptr))
        broken("a fitted record does not read back", *u);
    return 0;
}
