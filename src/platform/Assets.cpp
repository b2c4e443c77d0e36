/*
 * Turns asset paths, which are relative and carry no extension, into files under one content root,
 * and reads, lists or decodes them. Every lookup passes through isSafePath first, so a refused
 * path ends as an empty result or an error before the file system is touched. File contents are
 * read through readFile, which applies one size limit to JSON and pictures alike. The image
 * provider builds on it and answers with a blank picture when nothing can be decoded.
 */
#include "platform/Assets.h"

#include "platform/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QUrlQuery>

namespace sseugi {

namespace {
// The root lives in a function-local static, so it is ready on first use, even during static
// initialisation. Until setRoot is called it points into the Qt resources.
QString& rootRef() {
    static QString r = QStringLiteral(":/content");
    return r;
}
} // namespace

void Assets::setRoot(const QString& dir) {
    // cleanPath drops a trailing slash, so filePath can join root and asset path with exactly one.
    rootRef() = QDir::cleanPath(dir);
}
QString Assets::root() {
    return rootRef();
}

// The pattern refuses an empty string, a leading slash and empty segments such as "a//b". Dots are
// legal characters in it, so "a/../b" matches and has to be caught by the segment check below.
bool Assets::isSafePath(const QString& p) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_.-]+(/[A-Za-z0-9_.-]+)*$"));
    if (!re.match(p).hasMatch())
        return false;
    const auto parts = p.split(QLatin1Char('/'));
    return std::none_of(parts.begin(), parts.end(), [](const QString& s) {
        return s == QLatin1String("..") || s == QLatin1String(".");
    });
}

QString Assets::filePath(const QString& assetPath, const QString& extension) {
    if (!isSafePath(assetPath))
        return {};
    return root() + QLatin1Char('/') + assetPath + extension;
}

bool Assets::exists(const QString& assetPath, const QString& extension) {
    const QString f = filePath(assetPath, extension);
    return !f.isEmpty() && QFileInfo(f).isFile();
}

namespace {
// Returns asset paths rather than file names: with folder "kana" and extension ".svg", the file
// "a.svg" becomes "kana/a", ready to pass back to readFile. Names come sorted.
QStringList list(const QString& folder, const QString& extension, QDir::Filters filters) {
    if (!Assets::isSafePath(folder))
        return {};
    QDir dir(Assets::root() + QLatin1Char('/') + folder);
    const QStringList names = dir.entryList({QStringLiteral("*") + extension},
                                            filters | QDir::NoDotAndDotDot, QDir::Name);
    QStringList out;
    for (const QString& n : names)
        out << folder + QLatin1Char('/') + n.chopped(extension.size());
    return out;
}
} // namespace

QStringList Assets::listAll(const QString& folder, const QString& extension) {
    // The exists() filter below also drops names that isSafePath refuses, since those could not be
    // opened by asset path.
    QStringList out = list(folder, extension, QDir::Files);
    // QDir lists a link to a device as a file: keep only what can really be read as one.
    out.removeIf([&](const QString& p) { return !exists(p, extension); });
    return out;
}

// Unlike listAll, keeps folders and special files whose names match, so a caller can notice
// entries that are not readable files.
QStringList Assets::listEntries(const QString& folder, const QString& extension) {
    return list(folder, extension, QDir::Files | QDir::Dirs | QDir::System);
}

std::optional<QByteArray> Assets::readFile(const QString& assetPath, const QString& extension,
                                           QString* error) {
    const QString path = filePath(assetPath, extension);
    if (path.isEmpty()) {
        if (error)
            *error = QStringLiteral("is not a valid asset path");
        return std::nullopt;
    }
    return readRegularFile(path, MaxFileBytes, error);
}

std::optional<QJsonObject> Assets::readJson(const QString& assetPath, QString* error) {
    const auto bytes = readFile(assetPath, QStringLiteral(".json"), error);
    if (!bytes)
        return std::nullopt;
    return parseJson(*bytes, error);
}

// The error texts start with a verb so that a caller can put the asset's name in front. Valid JSON
// with another top level, such as [1], is refused as well. A null error pointer is allowed.
std::optional<QJsonObject> Assets::parseJson(const QByteArray& bytes, QString* error) {
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &pe);
    if (pe.error != QJsonParseError::NoError) {
        if (error)
            *error =
                QStringLiteral("is not JSON: %1 at offset %2").arg(pe.errorString()).arg(pe.offset);
        return std::nullopt;
    }
    if (!doc.isObject()) {
        if (error)
            *error = QStringLiteral("is not a JSON object");
        return std::nullopt;
    }
    return doc.object();
}

QUrl Assets::url(const QString& assetPath, const QString& extension) {
    const QString f = filePath(assetPath, extension);
    if (f.isEmpty())
        return {};
    // A resource path needs the qrc scheme: ":/content/a.png" becomes "qrc:/content/a.png". Other
    // paths are made absolute first, because a relative root would give a relative URL.
    if (f.startsWith(QLatin1String(":/")))
        return QUrl(QStringLiteral("qrc") + f);
    return QUrl::fromLocalFile(QFileInfo(f).absoluteFilePath());
}

AssetImageProvider::AssetImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage AssetImageProvider::requestImage(const QString& id, QSize* size,
                                        const QSize& requestedSize) {
    // An id such as "icons/star?tint=ff0000" splits into the asset path "icons/star" and the query
    // "tint=ff0000".
    const qsizetype q = id.indexOf(QLatin1Char('?'));
    const QString path = q < 0 ? id : id.left(q);
    const QUrlQuery query(q < 0 ? QString() : id.mid(q + 1));
    const QSize target =
        requestedSize.isValid() && !requestedSize.isEmpty() ? requestedSize : QSize(64, 64);
    QImage img;
    // Pictures are content files too: read through the same bound, then decoded from memory.
    if (const auto svgBytes = Assets::readFile(path, QStringLiteral(".svg"), nullptr)) {
        QSvgRenderer svg(*svgBytes);
        QSize s = svg.defaultSize();
        // Fits the drawing inside the target: 100x50 in 64x64 becomes 64x32. A very flat one, say
        // 1000x1, rounds to 64x0, and the check below then uses the whole target instead.
        s.scale(target, Qt::KeepAspectRatio);
        if (s.isEmpty())
            s = target;
        img = QImage(s, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        svg.render(&p);
    } else if (const auto pngBytes = Assets::readFile(path, QStringLiteral(".png"), nullptr)) {
        // A PNG keeps its own pixel size; the requested size matters only for SVGs and the blank
        // picture.
        img.loadFromData(*pngBytes, "PNG");
    }
    if (img.isNull()) {
        img = QImage(target, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
    }
    // The colour comes without its '#', which would start a fragment in a URL. An invalid colour
    // leaves the picture untinted.
    const QString tint = query.queryItemValue(QStringLiteral("tint"));
    if (!tint.isEmpty()) {
        const QColor c(QLatin1Char('#') + tint);
        if (c.isValid()) {
            QPainter p(&img);
            // SourceIn keeps the picture's alpha and replaces its colours, so only the drawn shape
            // takes the tint.
            p.setCompositionMode(QPainter::CompositionMode_SourceIn);
            p.fillRect(img.rect(), c);
        }
    }
    // Reports the size really produced, which can differ from the one requested.
    if (size)
        *size = img.size();
    return img;
}

} // namespace sseugi
