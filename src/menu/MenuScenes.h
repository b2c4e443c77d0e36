#pragma once

namespace sseugi {
class SceneManager;
// The pages reached from the menu: settings and about.
void registerMenuScenes(SceneManager& scenes);
} // namespace sseugi
