#pragma once

// The judgement's two heavy pieces of work, counted per thread: the ink filter's runs and the
// patterns prepared for comparison (normalised, resampled, loop tracks built). The app keeps both
// off its main thread, which only hands raw points to the worker and takes verdicts back; the
// counts let a test hold it to that and a benchmark show where the work went. Each thread has its
// own counts, so reading them needs no lock and counting costs an increment.

#include <cstdint>

namespace sseugi::recogniser {

struct ThreadWork {
    std::uint64_t inkFiltered = 0;      // strokes through FilterInk
    std::uint64_t patternsPrepared = 0; // patterns prepared by any Recogniser
};

// The calling thread's counts since it started.
const ThreadWork& WorkOnThisThread();

namespace detail {
ThreadWork& workOnThisThread();
} // namespace detail

} // namespace sseugi::recogniser
