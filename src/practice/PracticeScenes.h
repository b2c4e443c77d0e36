#pragma once

namespace sseugi {
// The practice quiz's scene.
void registerPracticeScenes();
} // namespace sseugi
