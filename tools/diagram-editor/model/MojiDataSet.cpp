/*
 * Tallies both counts in one pass over the cells, so {1,1,0} against {0,1,1} gives 1 over 3, about
 * 0.33.
 */
#include "model/MojiDataSet.h"

namespace sseugi::Prototype {

std::optional<float> bitmapOverlap(const Bitmap& a, const Bitmap& b) {
    if (a.size() != b.size())
        return std::nullopt;
    size_t both = 0, either = 0;
    for (size_t k = 0; k < a.size(); ++k) {
        both += a[k] && b[k];
        either += a[k] || b[k];
    }
    if (either == 0)
        return std::nullopt;
    return float(both) / float(either);
}

} // namespace sseugi::Prototype
