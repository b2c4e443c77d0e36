/*
 * Gives each thread its own zeroed counters, writable through the detail function and read-only
 * through the public one.
 */
#include "drawing/recogniser/ThreadWork.h"

namespace sseugi::recogniser {

namespace detail {
ThreadWork& workOnThisThread() {
    thread_local ThreadWork work;
    return work;
}
} // namespace detail

const ThreadWork& WorkOnThisThread() {
    return detail::workOnThisThread();
}

} // namespace sseugi::recogniser
