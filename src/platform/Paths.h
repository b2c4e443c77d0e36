#pragma once

#include <QString>

namespace sseugi::Paths {
// The per-app writable data directory (Qt's AppDataLocation, so XDG_DATA_HOME moves it); created
// on first use.
QString appDataDir();
QString appVersion();
} // namespace sseugi::Paths
