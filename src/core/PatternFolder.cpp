#include "core/PatternFolder.h"

#include "platform/SafeFile.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace sseugi {

std::map<std::string, recogniser::StrokePattern> readPatternFolder(const QString& dir,
                                                                   const std::string& prefix) {
    std::map<std::string, recogniser::StrokePattern> patterns;
    const QDir folder(dir);
    for (const QString& file : folder.entryList({QStringLiteral("*.json")}, QDir::Files)) {
        const auto bytes = readRegularFile(folder.filePath(file), 1 << 20, nullptr);
        if (!bytes)
            continue;
        const QJsonObject o = QJsonDocument::fromJson(*bytes).object();
        recogniser::StrokePattern p;
        p.id = o.value(QStringLiteral("id")).toString().toStdString();
        p.useLinesOrder = o.value(QStringLiteral("useLinesOrder")).toBool(true);
        p.useLinesDirections = o.value(QStringLiteral("useLinesDirections")).toBool(true);
        for (const QJsonValue& s : o.value(QStringLiteral("strokes")).toArray()) {
            recogniser::StrokeLine line;
            line.closedLine = s.toObject().value(QStringLiteral("closedLine")).toBool();
            for (const QJsonValue& pt : s.toObject().value(QStringLiteral("points")).toArray())
                line.points.push_back({static_cast<float>(pt.toArray().at(0).toDouble()),
                                       static_cast<float>(pt.toArray().at(1).toDouble())});
            p.strokes.push_back(line);
        }
        patterns[prefix + file.chopped(5).toStdString()] = p;
    }
    return patterns;
}

} // namespace sseugi
