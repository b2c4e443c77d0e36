#pragma once

namespace sseugi {
// The course's scenes: intros, lesson, outro, bonus lesson, course end.
void registerLessonScenes();
} // namespace sseugi
