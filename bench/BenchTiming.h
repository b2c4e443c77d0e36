#pragma once
// Wall-clock timing shared by the benchmarks.
#include <chrono>

namespace sseugi::bench {

using Clock = std::chrono::steady_clock;

inline double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Mean time of one call, repeating until at least budgetMs have passed (and at least once).
template <typename F> double TimePerCall(double budgetMs, F&& call) {
    int calls = 0;
    const Clock::time_point start = Clock::now();
    Clock::duration spent{};
    do {
        call();
        ++calls;
        spent = Clock::now() - start;
    } while (Milliseconds(spent) < budgetMs);
    return Milliseconds(spent) / calls;
}

} // namespace sseugi::bench
