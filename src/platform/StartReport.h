#pragma once

namespace sseugi {
// With SSEUGI_REPORT_START set, the moments of the start that the start-up benchmark times are
// written to stderr as "start: <what> <microseconds of the monotonic clock>", a clock the benchmark
// shares, so that it measures from its own launch of the process. Without it, nothing.
void reportStart(const char* what);
} // namespace sseugi
