#include "core/PatternFolder.h"

#include "platform/SafeFile.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace sseugi {

std::map<std::string, recogniser::StrokePattern> readPatternFolder(const QString& dir) {
    std::map<std::string, recogniser::StrokePattern> patterns;
    const QDir folder(dir);
    for (const QString& file : folder.entryList({QStringLiteral("*.json")}, QDir::Files)) {
        const auto bytes = readRegularFile(folder.filePath(file), 1 << 20, nullptr);
        if (!bytes)
            continue;
        const QJsonObject o = QJsonDocument::fromJson(*bytes).object();
        recogniser::StrokePattern p;
        p.id = o.value(QStringLiteral("id")).toString().toStdString();
        for (const QJsonValue& s : o.value(QStringLiteral("strokes")).toArray()) {
            recogniser::StrokeLine line;
            for (const QJsonValue& pt : s.toObject().value(QStringLiteral("points")).toArray())
                line.points.push_back({static_cast<float>(pt.toArray().at(0).toDouble()),
                                       static_cast<float>(pt.toArray().at(1).toDouble())});
            p.strokes.push_back(line);
        }
        patterns[file.chopped(5).toStdString()] = p;
    }
    return patterns;
}

} // namespace sseugi
