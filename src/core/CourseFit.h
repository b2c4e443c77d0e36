#pragma once

#include "core/Userdata.h"

namespace sseugi {

class Course;

// Moves a position or language that the course does not have (a hand-edited or damaged record) to
// the nearest one it has: an unknown phase to the lesson's intro, an unknown or empty script to the
// start of the Hangul course, a lesson past the end to the last lesson's outro, a character outside
// its lesson to the lesson's intro (or outro), a lesson that could not be loaded to its intro, a
// language outside the five to English. One log line per field; XP and time are left alone. True
// when anything changed.
bool fitToCourse(Userdata& u, const Course& course);

} // namespace sseugi
