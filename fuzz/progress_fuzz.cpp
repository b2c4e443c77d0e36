// libFuzzer target for an import of progress: the bytes are a file a learner chose, read and
// checked by the same code as the import, against the shipped course.
//
// Besides crashes and sanitizer reports the target aborts when a file is neither taken nor given a
// reason; when a file taken still needs the course fit (a place or language the course does not
// have), holds more reviews than a record keeps or a letter twice; or when a record taken, exported
// again, does not read back as the same record.

#include "FuzzCourse.h"
#include "core/Course.h"
#include "core/CourseFit.h"
#include "core/ProgressFile.h"
#include "platform/Paths.h"

#include <QByteArray>
#include <QDateTime>
#include <QSet>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace sseugi;

// The app's version is the build's; this harness is built without the app's build settings.
QString sseugi::Paths::appVersion() {
    return QStringLiteral("0.0.0-fuzz");
}

namespace {

const Course& course() {
    return fuzz::shippedCourse("progress_fuzz", KanaSet::Hangul, "Hangul");
}

[[noreturn]] void broken(const char* what) {
    std::fprintf(stderr, "progress_fuzz: %s\n", what);
    std::abort();
}

// The record as an export writes it, whatever version it was read as.
QByteArray normalised(Userdata u) {
    u.version.clear();
    u.recordVersion = CurrentRecordVersion;
    return UserdataFile::serialize(u);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Course& c = course();
    const ProgressFile::ReadResult r = ProgressFile::parse(
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)), c);
    if (!r.record) {
        if (r.refusal == ProgressFile::Refusal::None || r.detail.isEmpty())
            broken("a file refused without a reason");
        return 0;
    }
    if (r.refusal != ProgressFile::Refusal::None)
        broken("a file taken and refused at once");
    Userdata fitted = *r.record;
    if (fitToCourse(fitted, c))
        broken("a file taken that the course fit would change");
    if (r.record->reviews.size() > qsizetype(memory::MaxLoggedReviews))
        broken("more reviews taken than a record keeps");
    if (r.record->progress) {
        QSet<QString> seen;
        for (const CharProg& p : *r.record->progress) {
            if (p.kana.isEmpty() || seen.contains(p.kana) || p.exp < 0 || p.lessonSecs < 0)
                broken("a letter taken twice, unnamed or below nothing");
            seen.insert(p.kana);
        }
    }
    const ProgressFile::ReadResult again =
        ProgressFile::parse(ProgressFile::serialize(*r.record, QDateTime::currentDateTimeUtc()), c);
    if (!again.record)
        broken("an export of a record taken is refused");
    if (normalised(*again.record) != normalised(*r.record))
        broken("an export of a record taken reads back otherwise");
    return 0;
}
