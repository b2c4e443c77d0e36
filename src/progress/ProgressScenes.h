#pragma once

namespace sseugi {
class SceneManager;
// The Progress screen.
void registerProgressScenes(SceneManager& scenes);
} // namespace sseugi
