#include "core/PatternFolder.h"

#include "core/Content.h"
#include "platform/SafeFile.h"

#include <QDir>

namespace sseugi {

std::map<std::string, recogniser::StrokePattern> readPatternFolder(const QString& dir,
                                                                   const std::string& prefix) {
    // Through the course's own loader, so a tool reads a pattern exactly as the app does.
    const QDir folder(dir);
    ContentStore store([&folder](const QString& name, const QString& extension, QString* error) {
        return readRegularFile(folder.filePath(name + extension), 1 << 20, error);
    });
    std::map<std::string, recogniser::StrokePattern> patterns;
    for (const QString& file : folder.entryList({QStringLiteral("*.json")}, QDir::Files))
        if (const StrokePattern* p = store.pattern(file.chopped(5)))
            patterns[prefix + file.chopped(5).toStdString()] = *p;
    return patterns;
}

} // namespace sseugi
