#pragma once

#include <QJsonObject>
#include <QQuickImageProvider>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

namespace sseugi {

// Content assets by resource path ("Lessons/Hangul", "Characters/Hangul/g"). The root is the
// bundled resources (":/content") unless a tool or test points it at a folder.
class Assets {
public:
    static void setRoot(const QString& dir);
    static QString root();
    // A path made only of letters, digits, '_', '-', '.' and '/' separators, never "..", never
    // absolute: content references cannot leave the content root.
    static bool isSafePath(const QString& assetPath);
    static QString filePath(const QString& assetPath, const QString& extension);
    static bool exists(const QString& assetPath, const QString& extension);
    // Asset paths of every file with this extension directly under folder, in name order.
    static QStringList listAll(const QString& folder, const QString& extension);
    static std::optional<QJsonObject> readJson(const QString& assetPath, QString* error);
    // A URL that a QML Image can show.
    static QUrl url(const QString& assetPath, const QString& extension);
};

// image://asset/<asset path>[?tint=RRGGBB]: an SVG or PNG picture of the content, recoloured
// with the tint where it is drawn (sprites are authored in black and tinted when shown).
class AssetImageProvider : public QQuickImageProvider {
public:
    AssetImageProvider();
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

} // namespace sseugi
