#pragma once

namespace sseugi {
// With SSEUGI_REPORT_START set, the moments of the start that the start-up benchmark times are
// written to stderr as "start: <what> <microseconds of the monotonic clock> <microseconds of the
// main thread's processor time>". The benchmark shares the monotonic clock, so that it measures
// from its own launch of the process; the processor time says what the start itself costs on a
// machine busy with other work, where the wall time mostly says how long it waited. The first
// call must come from the main thread. Without the variable, nothing.
void reportStart(const char* what);
} // namespace sseugi
