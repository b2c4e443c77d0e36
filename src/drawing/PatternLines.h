#pragma once

#include "drawing/TemplateCopy.h"
#include "platform/Node.h"
#include "platform/Polyline.h"

#include <QList>
#include <QString>

namespace sseugi {

struct StrokePattern;

// What Moji and GestureThumbnail share: a square widget that draws a stroke pattern as one polyline
// per stroke, each a copy of its hidden line template, and destroys those copies before it draws
// again. The two differ in when they draw, how they name their lines and the list they keep them
// in.
class PatternLines : public sseugi::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the letters drawn from patterns")
    // The polylines of the last draw, in stroke order; changes once per draw.
    Q_PROPERTY(QList<sseugi::Node*> lines READ lines NOTIFY drawn)

public:
    const StrokePattern* GesturePattern() const { return _gesturePattern; }
    // Found by its name among the direct children, as a scene's template is.
    PolylineNode* LineTemplate() const;
    QList<Node*> lines() const { return asNodes(drawnLines()); }

signals:
    void drawn();

protected:
    // Makes the hidden line template in the default ink.
    PatternLines(const QString& name, Node* parent);
    explicit PatternLines(BareCopy);
    void copyFrom(const Node& other) override;

    virtual const QList<PolylineNode*>& drawnLines() const = 0;
    // Destroys the lines last first; true if there were any.
    static bool destroyLines(QList<PolylineNode*>& lines);
    // Appends a copy of the template for each stroke of the pattern, with the stroke's points and,
    // when a prefix is given, named by it and the stroke's index. Pattern and template must exist.
    void copyStrokes(QList<PolylineNode*>& into, const QString& namePrefix = {});
    // The polyline children a copy picks up as its own lines, in child order.
    template <typename Pick> QList<PolylineNode*> polylineChildren(Pick pick) const {
        QList<PolylineNode*> out;
        for (Node* c : children())
            if (auto* p = qobject_cast<PolylineNode*>(c); p && pick(*p))
                out << p;
        return out;
    }

    const StrokePattern* _gesturePattern = nullptr;
};

} // namespace sseugi
