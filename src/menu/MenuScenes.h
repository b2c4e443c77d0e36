#pragma once

namespace sseugi {
// The pages reached from the menu: settings and about.
void registerMenuScenes();
} // namespace sseugi
