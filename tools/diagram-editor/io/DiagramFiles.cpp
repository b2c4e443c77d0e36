/*
 * Turns names typed in the editor into files under one root folder and moves diagrams, stroke
 * bitmaps and course patterns in and out of them. Each operation first gets its path from
 * filePath, then reads or writes through HandleTextFile, and converts between file content and
 * model types on the way. Failures come back as a FileResult whose message joins the operation's
 * own opening words with the reason from the step that failed. The loading methods build their
 * result in a local value and assign *out only on success, so a failure leaves the caller's object
 * as it was.
 */
#include "io/DiagramFiles.h"

#include "io/HandleTextFile.h"
#include "model/FileNames.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>

namespace sseugi::Prototype {

// The picture starts all white and only set cells are drawn, so a cell value other than 1 stays
// white.
QByteArray ConvertBitmapToPNG(const Bitmap& bitmap, int resolution) {
    QImage img(resolution, resolution, QImage::Format_ARGB32);
    img.fill(0xFFFFFFFF);
    for (int row = 0; row < resolution; ++row)
        for (int col = 0; col < resolution; ++col) {
            // Cells lie row by row, so cell (row 2, col 3) at resolution 10 is k = 23. Image rows
            // count from the top and bitmap rows from the bottom, hence the flip: row 2 is drawn
            // at y = 7. A bitmap with too few cells is not read past its end; the missing cells
            // stay white.
            const size_t k = size_t(row) * size_t(resolution) + size_t(col);
            if (k < bitmap.size() && bitmap[k] == 1)
                img.setPixel(col, resolution - 1 - row, 0xFF000000);
        }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer writes straight into bytes, which therefore holds the finished PNG once save
    // returns.
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return bytes;
}

// The size must match exactly because cells are addressed by resolution; nothing is scaled. A null
// error pointer is allowed and only loses the reason.
std::optional<Bitmap> bitmapFromPNG(const QByteArray& png, int resolution, QString* error) {
    const QImage img = QImage::fromData(png, "PNG");
    if (img.isNull()) {
        if (error)
            *error = QStringLiteral("not a PNG picture");
        return std::nullopt;
    }
    if (img.width() != resolution || img.height() != resolution) {
        if (error)
            *error = QStringLiteral("is %1 x %2 pixels, not %3 x %3")
                         .arg(img.width())
                         .arg(img.height())
                         .arg(resolution);
        return std::nullopt;
    }
    Bitmap bitmap(size_t(resolution) * size_t(resolution), 0);
    // Uses the same vertical flip as ConvertBitmapToPNG, so a bitmap survives the round trip. The
    // threshold lets pictures from other programs in: grey 127 becomes a set cell, grey 128 an
    // empty one. qGray looks at the colour only, not at alpha.
    for (int row = 0; row < resolution; ++row)
        for (int col = 0; col < resolution; ++col)
            bitmap[size_t(row) * size_t(resolution) + size_t(col)] =
                qGray(img.pixel(col, resolution - 1 - row)) < 128 ? 1 : 0;
    return bitmap;
}

DiagramFolder::DiagramFolder(QString root) : m_root(std::move(root)) {}

QString DiagramFolder::defaultRoot() {
    return QDir::current().filePath(QStringLiteral("Assets/Prototype/Resources/"));
}

// mkpath also succeeds when the folder already exists, so this can be called before every write.
bool DiagramFolder::makeRoot(QString* error) const {
    if (QDir().mkpath(m_root))
        return true;
    if (error)
        *error = QStringLiteral("cannot create the folder %1").arg(m_root);
    return false;
}

// Works in two stages: the name is checked as text, then the folder it leads to is compared with
// the root on disk. It creates nothing, so callers that write must make the folder themselves.
std::optional<QString> DiagramFolder::filePath(const QString& name, const QString& suffix,
                                               bool allowSubfolders, QString* error) const {
    const std::string n = name.toStdString();
    // The length limit counts bytes, not characters, so the suffix is measured in UTF-8 like the
    // name.
    const size_t suffixBytes = size_t(suffix.toUtf8().size());
    const auto problem =
        allowSubfolders ? relativePathProblem(n, suffixBytes) : fileNameProblem(n, suffixBytes);
    if (problem) {
        if (error)
            *error = QString::fromStdString(*problem);
        return std::nullopt;
    }
    const QString path = QDir(m_root).filePath(name + suffix);
    // A subfolder that is a link could lead anywhere: the file's folder must be inside the root.
    const QString dir = QFileInfo(path).absolutePath();
    // canonicalFilePath() resolves links but gives an empty string for a folder that does not
    // exist, so the comparison below needs both results to be non-empty.
    const QString root = QFileInfo(m_root).canonicalFilePath();
    const QString canonicalDir = QFileInfo(dir).canonicalFilePath();
    // The added '/' makes the prefix end at a folder boundary. Without it, a root /a/Res would
    // also accept /a/Res2.
    if (!root.isEmpty() && !canonicalDir.isEmpty() && canonicalDir != root &&
        !canonicalDir.startsWith(root + QLatin1Char('/'))) {
        if (error)
            *error = QStringLiteral("%1 leads outside the folder %2").arg(name, m_root);
        return std::nullopt;
    }
    return path;
}

FileResult DiagramFolder::saveDiagram(const QString& name, const MojiDiagram& diagram) const {
    QString error;
    const auto path = filePath(name, QStringLiteral(".json"), false, &error);
    // The order matters: a refused name stops here before makeRoot creates a folder. Whichever
    // step fails has filled error, so one return serves all three.
    if (!path || !makeRoot(&error) ||
        !HandleTextFile::WriteString(QString::fromStdString(diagram.ConvertToJson()), *path,
                                     &error))
        return {false, QStringLiteral("Not saved: ") + error};
    return {true, QStringLiteral("Saved %1 strokes to %2").arg(diagram.strokeCount()).arg(*path)};
}

FileResult DiagramFolder::loadDiagram(const QString& name, MojiDiagramJson* out) const {
    QString error;
    const auto path = filePath(name, QStringLiteral(".json"), false, &error);
    if (!path)
        return {false, QStringLiteral("Not loaded: ") + error};
    const auto text = HandleTextFile::ReadString(*path, &error);
    if (!text)
        return {false, QStringLiteral("Not loaded: ") + error};
    std::string why;
    // Parsing fills a separate value with its own reason, which is reported together with the
    // path.
    auto parsed = MojiDiagram::ParseJson(text->toStdString(), &why);
    if (!parsed)
        return {false, QStringLiteral("Not loaded: %1 is not a diagram: %2")
                           .arg(*path, QString::fromStdString(why))};
    *out = std::move(*parsed);
    // The count is read from *out because parsed has been moved from by now.
    return {true, QStringLiteral("Loaded %1 strokes from %2").arg(out->strokes.size()).arg(*path)};
}

FileResult DiagramFolder::exportBitmaps(const QString& name, MojiDiagram& diagram) const {
    QString error;
    if (diagram.strokeCount() == 0)
        return {false, QStringLiteral("No bitmaps exported: the diagram has no stroke.")};
    // Every name is checked before the first file is written, so a refusal writes nothing.
    const QString last = QStringLiteral("_%1.png").arg(diagram.strokeCount() - 1);
    // The last index has the longest suffix, so a name that fits with it fits with the others too.
    // With 11 strokes, "_10.png" takes 7 bytes and "_0.png" only 6.
    if (!filePath(name, last, false, &error) || !makeRoot(&error))
        return {false, QStringLiteral("No bitmaps exported: ") + error};
    const std::vector<Bitmap> bitmaps = diagram.GenerateBitmapsOfAllStrokes();
    for (size_t i = 0; i < bitmaps.size(); ++i) {
        const auto path = filePath(name, QStringLiteral("_%1.png").arg(i), false, &error);
        // A write that fails here ends the export, but the files of earlier strokes stay on disk.
        // The number in the message is the zero-based index used in the file names.
        if (!path || !HandleTextFile::WriteBytes(
                         ConvertBitmapToPNG(bitmaps[i], diagram.bitmapResolution()), *path, &error))
            return {false,
                    QStringLiteral("Bitmaps exported only up to stroke %1: %2").arg(i).arg(error)};
    }
    return {true, QStringLiteral("Exported %1 bitmaps as %2_0.png ... in %3")
                      .arg(bitmaps.size())
                      .arg(name, m_root)};
}

FileResult DiagramFolder::loadDataSet(const QString& name, int resolution, MojiDataSet* out) const {
    QString error;
    MojiDataSet set;
    set._character = name.toStdString();
    // The files must be numbered without a gap, since the first missing one ends the set: with _0,
    // _1 and _3 present, two bitmaps are loaded and _3 is never looked at.
    for (int i = 0;; ++i) {
        const auto path = filePath(name, QStringLiteral("_%1.png").arg(i), false, &error);
        if (!path)
            return {false, QStringLiteral("No reference: ") + error};
        if (!QFileInfo::exists(*path))
            break;
        const auto bytes = HandleTextFile::ReadBytes(*path, &error);
        // When reading fails the decoder is not called, so error still holds the reason from
        // ReadBytes.
        const auto bitmap = bytes ? bitmapFromPNG(*bytes, resolution, &error) : std::nullopt;
        // One unusable picture rejects the whole set; skipping it would shift the later bitmaps to
        // the wrong stroke index.
        if (!bitmap)
            return {false, QStringLiteral("No reference: %1: %2").arg(*path, error)};
        set._strokeBitmaps.push_back(*bitmap);
    }
    if (set._strokeBitmaps.empty())
        return {false,
                QStringLiteral("No reference: there is no %1_0.png in %2").arg(name, m_root)};
    *out = std::move(set);
    return {true, QStringLiteral("Reference %1: %2 stroke bitmaps")
                      .arg(name)
                      .arg(out->_strokeBitmaps.size())};
}

FileResult DiagramFolder::importPattern(const QString& name, CoursePattern* out) const {
    QString error;
    // Subfolders are allowed for patterns, so a name such as "Hangul/a" is accepted here, unlike
    // in loadDiagram.
    const auto path = filePath(name, QStringLiteral(".json"), true, &error);
    if (!path)
        return {false, QStringLiteral("Not imported: ") + error};
    const auto text = HandleTextFile::ReadString(*path, &error);
    if (!text)
        return {false, QStringLiteral("Not imported: ") + error};
    std::string why;
    auto parsed = parseCoursePattern(text->toStdString(), &why);
    if (!parsed)
        return {false,
                QStringLiteral("Not imported: %1: %2").arg(*path, QString::fromStdString(why))};
    *out = std::move(*parsed);
    return {true,
            QStringLiteral("Imported %1 strokes from %2").arg(out->strokes.size()).arg(*path)};
}

// All checks on the diagram come before the first change on disk, so a refused export neither
// creates a folder nor replaces an existing pattern.
FileResult DiagramFolder::exportPattern(const QString& name, const MojiDiagram& diagram,
                                        const QString& id) const {
    QString error;
    const auto path = filePath(name, QStringLiteral(".json"), true, &error);
    if (!path)
        return {false, QStringLiteral("Not exported: ") + error};
    if (diagram.strokeCount() == 0)
        return {false, QStringLiteral("Not exported: the diagram has no stroke.")};
    // The message counts strokes from 1: a short stroke at index 0 is reported as stroke 1.
    for (int i = 0; i < diagram.strokeCount(); ++i)
        if (diagram.strokes()[size_t(i)].PointCount() < 2)
            return {
                false,
                QStringLiteral("Not exported: stroke %1 has fewer than two points.").arg(i + 1)};
    // Makes the folder of the file itself and not just the root, because the name may contain
    // subfolders; mkpath creates missing parents, the root included.
    if (!QDir().mkpath(QFileInfo(*path).absolutePath()))
        return {false, QStringLiteral("Not exported: cannot create the folder of %1").arg(*path)};
    const CoursePattern p = patternFromDiagram(diagram, id.toStdString());
    // WriteBytes is used and not WriteString, because the JSON text already ends with a line break
    // and WriteString would add a second.
    if (!HandleTextFile::WriteBytes(QByteArray::fromStdString(coursePatternToJson(p)), *path,
                                    &error))
        return {false, QStringLiteral("Not exported: ") + error};
    return {true, QStringLiteral("Exported the pattern %1 to %2").arg(id, *path)};
}

} // namespace sseugi::Prototype
