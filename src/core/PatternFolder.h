#pragma once

#include "drawing/recogniser/StrokeRecords.h"

#include <QString>
#include <map>
#include <string>

namespace sseugi {

// The stroke patterns of one script's folder of a course (`Patterns/Hangul`), by file name without
// `.json`, in the recogniser's records (unit square, y up), read by the course's own loader
// (ContentStore::pattern) so that they are exactly what the app reads. For tools and tests that
// work on patterns without loading the whole course; a file that is not a readable pattern is left
// out. Each name is prefixed with `prefix` ("Variants/" for the position variants' folder, whose
// names are then those of hangul::variantName).
std::map<std::string, recogniser::StrokePattern> readPatternFolder(const QString& dir,
                                                                   const std::string& prefix = {});

} // namespace sseugi
