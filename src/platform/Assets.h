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
    // Content files are small (a record is a few kilobytes, a picture a few more): anything larger
    // is not content, and is refused rather than read into memory.
    static constexpr qint64 MaxFileBytes = 4 * 1024 * 1024;

    static void setRoot(const QString& dir);
    static QString root();
    // A path made only of letters, digits, '_', '-', '.' and '/' separators, never "..", never
    // absolute: content references cannot leave the content root.
    static bool isSafePath(const QString& assetPath);
    static QString filePath(const QString& assetPath, const QString& extension);
    // True for a regular file (after links); a FIFO or a device of that name is not an asset.
    static bool exists(const QString& assetPath, const QString& extension);
    // Asset paths of every regular file with this extension directly under folder, in name order.
    static QStringList listAll(const QString& folder, const QString& extension);
    // Asset paths of every entry with this extension directly under folder, in name order,
    // whatever it is (a FIFO, a folder, a dangling link): for loaders that keep a place for each
    // entry and report the ones they cannot read.
    static QStringList listEntries(const QString& folder, const QString& extension);
    // The whole file of a content asset, through the rule for untrusted files: a regular file of
    // at most MaxFileBytes. nullopt with a reason ("is a FIFO, not a regular file") otherwise.
    static std::optional<QByteArray> readFile(const QString& assetPath, const QString& extension,
                                              QString* error);
    static std::optional<QJsonObject> readJson(const QString& assetPath, QString* error);
    // The bytes of a JSON record; nullopt with a reason when they are not one JSON object.
    static std::optional<QJsonObject> parseJson(const QByteArray& bytes, QString* error);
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
