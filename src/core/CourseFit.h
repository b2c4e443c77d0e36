#pragma once

#include "core/Userdata.h"

namespace sseugi {

class Course;

// Moves a position or language that the course does not have (a hand-edited or damaged record) to
// the nearest one it has: an unknown phase to the lesson's intro, an unknown or empty script to the
// start of the Hangul course, a lesson past the end to the last lesson's outro, a character outside
// its lesson to the lesson's intro (or outro), a lesson that could not be loaded to its intro, a
// language outside the five to English. One log line per field; XP and time are left alone. True
// when anything changed. The settings section is fitted too (fitSettingsToCourse), and a negative
// XP or time (never written by this version) counts as 0, with one log line.
bool fitToCourse(Userdata& u, const Course& course);
// Moves each kept script position that is not a place in its script's course to the nearest one,
// as the record's own position is moved, with one log line per field ("settings Hiragana
// lessonIndex 50 is not in the course; ..."); a position kept for a script without lessons is
// forgotten. True when anything changed.
bool fitSettingsToCourse(LearnerSettings& s, const Course& course);

} // namespace sseugi
