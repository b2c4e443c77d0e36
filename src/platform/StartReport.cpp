#include "platform/StartReport.h"

#include <QtGlobal>
#include <cstdio>
#include <ctime>
#include <pthread.h>

namespace sseugi {

void reportStart(const char* what) {
    static const bool on = !qEnvironmentVariableIsEmpty("SSEUGI_REPORT_START");
    if (!on)
        return;
    // The first frame is reported from the render thread where there is one: the processor time
    // is always the main thread's, whose clock is taken at the first call.
    static const clockid_t mainThread = [] {
        clockid_t id = CLOCK_THREAD_CPUTIME_ID;
        pthread_getcpuclockid(pthread_self(), &id);
        return id;
    }();
    const auto micros = [](clockid_t clock) {
        timespec ts{};
        clock_gettime(clock, &ts);
        return static_cast<long long>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
    };
    std::fprintf(stderr, "start: %s %lld %lld\n", what, micros(CLOCK_MONOTONIC),
                 micros(mainThread));
    std::fflush(stderr);
}

} // namespace sseugi
