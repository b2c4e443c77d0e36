#include "platform/StartReport.h"

#include <QtGlobal>
#include <cstdio>
#include <ctime>

namespace sseugi {

void reportStart(const char* what) {
    static const bool on = !qEnvironmentVariableIsEmpty("SSEUGI_REPORT_START");
    if (!on)
        return;
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    std::fprintf(stderr, "start: %s %lld\n", what,
                 static_cast<long long>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000);
    std::fflush(stderr);
}

} // namespace sseugi
