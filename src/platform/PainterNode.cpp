#include "platform/PainterNode.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGGeometryNode>
#include <QSGRendererInterface>

namespace sseugi {

bool softwareScene(const QQuickWindow* w) {
    return w && w->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
}

void PainterNode::render(const RenderState* state) {
    auto* painter = static_cast<QPainter*>(m_window->rendererInterface()->getResource(
        m_window, QSGRendererInterface::PainterResource));
    if (!painter)
        return;
    painter->save();
    // The clip of an enclosing item is in window coordinates, so it is set before the item's own
    // transform; the software scene graph gives it as a region.
    const Qt::ClipOperation op = painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip;
    if (const QRegion* clip = state->clipRegion())
        painter->setClipRegion(*clip, op);
    else if (state->scissorEnabled())
        painter->setClipRect(state->scissorRect(), op);
    painter->setOpacity(inheritedOpacity());
    painter->setRenderHint(QPainter::Antialiasing);
    paint(*painter, matrix()->toTransform());
    painter->restore();
}

QSGGeometryNode* newTriangleNode(const QSGGeometry::AttributeSet& attributes,
                                 QSGMaterial* material) {
    auto* node = new QSGGeometryNode;
    auto* geometry = new QSGGeometry(attributes, 0);
    geometry->setDrawingMode(QSGGeometry::DrawTriangles);
    node->setGeometry(geometry);
    node->setFlag(QSGNode::OwnsGeometry);
    node->setMaterial(material);
    node->setFlag(QSGNode::OwnsMaterial);
    return node;
}

} // namespace sseugi
