#pragma once

namespace sseugi {

// Accessible interfaces for Qt Quick items that tell a screen reader the truth about a scaled
// scene: the rectangle an item covers on the screen (Qt's own reports the item's unscaled size,
// so a button drawn 124 × 54 would claim 220 × 96) and whether the item is disabled. Installed
// before the first window, so that it answers before Qt Quick's own.
void installAccessibleItems();

} // namespace sseugi
