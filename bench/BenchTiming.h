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

// The least of `blocks` means of TimePerCall over budgetMs / blocks each: on a machine busy with
// other work a block that ran undisturbed shows what the call costs, where the mean of the whole
// budget shows the machine's load.
template <typename F> double BestTimePerCall(double budgetMs, int blocks, F&& call) {
    double best = 0.0;
    for (int b = 0; b < blocks; ++b) {
        const double t = TimePerCall(budgetMs / blocks, call);
        if (b == 0 || t < best)
            best = t;
    }
    return best;
}

} // namespace sseugi::bench
