#pragma once

namespace sseugi {
class SceneManager;
// The practice quiz's scene.
void registerPracticeScenes(SceneManager& scenes);
} // namespace sseugi
