#pragma once

// The shipped course for the fuzz targets that fit what they read to it, loaded once with the
// app's log off (a line per input would drown the fuzzer's own).

#include "core/Course.h"
#include "platform/Assets.h"

#include <QLoggingCategory>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace sseugi::fuzz {

// A course without lessons of `script` aborts the run at once, naming `target`: no input could be
// checked against it.
inline const Course& shippedCourse(const char* target, KanaSet script, const char* scriptName) {
    static const Course* c = [&] {
        QLoggingCategory::setFilterRules(QStringLiteral("sseugi.*=false\nsseugi=false"));
        Assets::setRoot(QStringLiteral(SSEUGI_CONTENT_DIR));
        auto* loaded = new Course;
        loaded->Load();
        if (loaded->lessonsOf(script).isEmpty()) {
            std::fprintf(stderr, "%s: no %s course under %s\n", target, scriptName,
                         SSEUGI_CONTENT_DIR);
            std::abort();
        }
        return loaded;
    }();
    return *c;
}

} // namespace sseugi::fuzz
