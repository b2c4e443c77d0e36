/*
 * Finds the writable data directory, creating it when absent, and reports the version compiled in.
 */
#include "platform/Paths.h"

#include <QDir>
#include <QStandardPaths>

namespace sseugi::Paths {

QString appDataDir() {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(dir);
    return dir;
}

QString appVersion() {
    return QStringLiteral(SSEUGI_VERSION);
}

} // namespace sseugi::Paths
