#pragma once

namespace sseugi {
class SceneManager;
// The course's scenes: intros, lesson, outro, bonus lesson, course end.
void registerLessonScenes(SceneManager& scenes);
} // namespace sseugi
