#pragma once

// The files the tool writes and reads, all inside one folder: a diagram as N.json, its stroke
// bitmaps as N_0.png, N_1.png, ..., and the course's stroke patterns as <Script>/<name>.json
// under the patterns folder. Every name is checked before a file is touched, and a path that
// would leave its folder (through "..", an absolute path or a link) is refused.
#include "model/CoursePattern.h"
#include "model/MojiDataSet.h"
#include "model/MojiDiagram.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace sseugi::Prototype {

// PNG bytes of an R x R bitmap: opaque black where a cell is set, opaque white elsewhere, row 0
// of the bitmap at the bottom of the picture. Written by Qt's PNG writer: readers compare pixels,
// not bytes, so a byte-exact encoder would buy nothing.
QByteArray ConvertBitmapToPNG(const Bitmap& bitmap, int resolution);
// The inverse: a dark pixel is a set cell. The picture must be resolution x resolution.
std::optional<Bitmap> bitmapFromPNG(const QByteArray& png, int resolution, QString* error);

struct FileResult {
    bool ok = false;
    QString message; // for the author: what was done, or why nothing was
};

class DiagramFolder {
public:
    explicit DiagramFolder(QString root);
    // "Assets/Prototype/Resources/" under the working directory.
    static QString defaultRoot();
    QString root() const { return m_root; }

    // The path of name + suffix inside the folder (name may hold '/' when allowSubfolders),
    // or nullopt and *error says why the name cannot be used.
    std::optional<QString> filePath(const QString& name, const QString& suffix,
                                    bool allowSubfolders, QString* error) const;

    FileResult saveDiagram(const QString& name, const MojiDiagram& diagram) const;
    // Reads and parses N.json; the caller's diagram is not touched, so a failed load loses nothing.
    FileResult loadDiagram(const QString& name, MojiDiagramJson* out) const;
    // Writes N_i.png for every stroke i of the diagram.
    FileResult exportBitmaps(const QString& name, MojiDiagram& diagram) const;
    // Reads N_0.png, N_1.png, ... (until one is missing) as the stroke bitmaps of a data set.
    FileResult loadDataSet(const QString& name, int resolution, MojiDataSet* out) const;

    FileResult importPattern(const QString& name, CoursePattern* out) const;
    // A stroke needs two points to be a pattern stroke: a diagram with a shorter one is refused.
    FileResult exportPattern(const QString& name, const MojiDiagram& diagram,
                             const QString& id) const;

private:
    bool makeRoot(QString* error) const;
    QString m_root;
};

} // namespace sseugi::Prototype
