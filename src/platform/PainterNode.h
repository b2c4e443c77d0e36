#pragma once

#include <QSGGeometry>
#include <QSGRenderNode>

class QPainter;
class QQuickWindow;
class QSGGeometryNode;
class QSGMaterial;

namespace sseugi {

// Whether the window draws with the software scene graph, which has no custom geometry.
bool softwareScene(const QQuickWindow* w);

// What an item draws in place of its geometry under the software scene graph: a render node that
// paints into the frame with QPainter, clipped as an enclosing item (a scroll view) clips it.
class PainterNode : public QSGRenderNode {
public:
    explicit PainterNode(QQuickWindow* w) : m_window(w) {}
    void render(const RenderState* state) final;
    StateFlags changedStates() const override { return {}; }
    RenderingFlags flags() const override { return BoundedRectRendering; }
    QRectF rect() const override { return bounds; }

    QRectF bounds;

protected:
    // Paints in the item's coordinates through base; opacity and antialiasing are already set.
    virtual void paint(QPainter& painter, const QTransform& base) = 0;

private:
    QQuickWindow* m_window;
};

// An empty node of triangles with its own geometry and material.
QSGGeometryNode* newTriangleNode(const QSGGeometry::AttributeSet& attributes,
                                 QSGMaterial* material);

} // namespace sseugi
