/*
 * Keeps one lazily seeded Mersenne Twister per thread; Next asks ThisThreadsRandom for it, which
 * fills the slot that Local returns by reference.
 */
#include "util/Utils.h"

#include <QDateTime>
#include <chrono>

namespace sseugi {

std::unique_ptr<ThreadSafeRandom::Generator>& ThreadSafeRandom::Local() {
    thread_local std::unique_ptr<Generator> local;
    return local;
}

ThreadSafeRandom::Generator& ThreadSafeRandom::ThisThreadsRandom() {
    auto& local = Local();
    if (!local) {
        // Milliseconds since system start, as a wrapping 32-bit tick, times 31 plus the thread id.
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now().time_since_epoch())
                            .count();
        const auto tick = static_cast<std::uint32_t>(ms);
        const auto id = static_cast<std::uint32_t>(
            reinterpret_cast<std::uintptr_t>(QThread::currentThreadId()));
        // Unsigned arithmetic wraps, so a large tick cannot overflow; tick 2 and id 5 give 67.
        const std::uint32_t seed = tick * 31u + id;
        local = std::make_unique<Generator>(seed);
    }
    return *local;
}

int ThreadSafeRandom::Next(int n) {
    // Both bounds are inclusive: n = 6 yields 0 to 5, and n below 1 breaks the distribution's
    // precondition.
    std::uniform_int_distribution<int> d(0, n - 1);
    return d(ThisThreadsRandom());
}

} // namespace sseugi
