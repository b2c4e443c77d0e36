#pragma once

// What the editor and the easel share: one diagram at a time on a canvas of CanvasUnits, drawn by
// the view from the strokes and points this class lists, a message line for the author, and the
// folder the files go to.
#include "io/DiagramFiles.h"
#include "model/MojiDiagram.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace sseugi::Prototype {

class DiagramScreen : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the editor's screens")
    // Each control point, when shown: x, y (fractions, y down), selected, color.
    Q_PROPERTY(QVariantList points READ points NOTIFY diagramChanged)
    // Each stroke: color, width (fraction of the side), points (x, y fractions, y down).
    Q_PROPERTY(QVariantList strokes READ strokes NOTIFY diagramChanged)
    Q_PROPERTY(int strokeCount READ strokeCount NOTIFY diagramChanged)
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
    Q_PROPERTY(QString folder READ folder CONSTANT)

public:
    DiagramScreen(QString folder, float strokeWidth, bool showControlPoints,
                  QObject* parent = nullptr);

    QVariantList points() const;
    QVariantList strokes() const;
    int strokeCount() const { return _mojiDiagram->strokeCount(); }
    QString message() const { return m_message; }
    QString folder() const { return m_folder.root(); }

    const MojiDiagram& diagram() const { return *_mojiDiagram; }
    float strokeWidth() const { return _strokeWidth; }

    Q_INVOKABLE void ClearDiagram();

signals:
    void diagramChanged();
    void messageChanged();

protected:
    void say(const QString& message);
    void report(const FileResult& result) { say(result.message); }

    float _strokeWidth;
    std::unique_ptr<MojiDiagram> _mojiDiagram;
    DiagramFolder m_folder;

private:
    bool m_showControlPoints;
    QString m_message;
};

} // namespace sseugi::Prototype
