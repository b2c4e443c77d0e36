/*
 * Holds a polyline in unit-square coordinates and draws it as a thick line. The item's setters
 * store the value, mark geometry or colour dirty and call update, after which the scene graph
 * calls updatePaintNode. That scales the points to the item's size and either hands them to a
 * QPainter node or fills a triangle node through triangulate. Separate dirty flags let a colour
 * change leave the triangles alone.
 */
#include "platform/Polyline.h"

#include "platform/PainterNode.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGFlatColorMaterial>
#include <QSGGeometryNode>
#include <cmath>

namespace sseugi {

namespace {
// The software scene graph draws no custom geometry; there the same line is painted with
// QPainter (round caps and joins) into the frame.
class PainterPolylineNode : public PainterNode {
public:
    using PainterNode::PainterNode;
    QList<QPointF> points;
    QColor color;
    qreal thickness = 1;

protected:
    void paint(QPainter& painter, const QTransform& base) override {
        if (points.isEmpty())
            return;
        painter.setTransform(base);
        painter.setPen(QPen(color, thickness, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // A polyline of one point has no segment to draw; a point drawn with the round pen gives a
        // dot as wide as the line.
        if (points.size() == 1)
            painter.drawPoint(points[0]);
        else
            painter.drawPolyline(points.constData(), int(points.size()));
    }
};
} // namespace

void PolylineNode::setPoints(const QList<QPointF>& p) {
    if (p == m_points)
        return;
    m_points = p;
    emit pointsChanged();
}

void PolylineNode::setColor(const QColor& c) {
    if (c == m_color)
        return;
    m_color = c;
    emit colorChanged();
}

// The cast is unchecked, so other must be a PolylineNode. The fields are written directly, so this
// override emits no change signals for them.
void PolylineNode::copyFrom(const Node& other) {
    Node::copyFrom(other);
    auto& o = static_cast<const PolylineNode&>(other);
    m_points = o.m_points;
    m_color = o.m_color;
}

PolylineItem::PolylineItem(QQuickItem* parent) : QQuickItem(parent) {
    // Without this flag Qt Quick never calls updatePaintNode.
    setFlag(ItemHasContents, true);
}

void PolylineItem::setPoints(const QList<QPointF>& p) {
    if (p == m_points)
        return;
    m_points = p;
    m_geometryDirty = true;
    emit pointsChanged();
    update();
}

void PolylineItem::setColor(const QColor& c) {
    if (c == m_color)
        return;
    m_color = c;
    m_colorDirty = true;
    emit colorChanged();
    update();
}

void PolylineItem::setThickness(qreal t) {
    if (t == m_thickness)
        return;
    m_thickness = t;
    m_geometryDirty = true;
    emit thicknessChanged();
    update();
}

void PolylineItem::geometryChange(const QRectF& n, const QRectF& o) {
    QQuickItem::geometryChange(n, o);
    // Points are scaled by width and height, so a mere move leaves the triangles valid.
    if (n.size() != o.size()) {
        m_geometryDirty = true;
        update();
    }
}

QList<QPointF> PolylineItem::triangulate(const QList<QPointF>& pts, qreal thickness) {
    QList<QPointF> tris;
    if (pts.isEmpty())
        return tris;
    const qreal r = thickness / 2;
    // Bigger discs get more slices, from 6 to 16: thickness 12 gives 5, raised to 6, and thickness
    // 24 gives 10.
    const int fan = std::clamp(int(std::ceil(r * 0.8)), 6, 16);
    // Round caps and sharp joins get a disc; gentle joins of a densely sampled stroke only need the
    // two wedges between neighbouring segments, which keeps a 101-point stroke cheap.
    auto disc = [&](QPointF c) {
        for (int k = 0; k < fan; ++k) {
            const qreal a0 = 2 * M_PI * k / fan, a1 = 2 * M_PI * (k + 1) / fan;
            tris << c << c + QPointF(r * std::cos(a0), r * std::sin(a0))
                 << c + QPointF(r * std::cos(a1), r * std::sin(a1));
        }
    };
    constexpr qreal sharpTurn = 0.35; // radians, about 20 degrees
    disc(pts[0]);
    QPointF prevNormal;
    bool havePrev = false;
    QPointF prevDir;
    for (qsizetype i = 1; i < pts.size(); ++i) {
        const QPointF a = pts[i - 1], b = pts[i];
        const QPointF d = b - a;
        const qreal len = std::hypot(d.x(), d.y());
        // Repeated points have no direction and would divide by zero. Skipping them keeps prevDir
        // from the last real segment, so the next join is still right.
        if (len <= 1e-9)
            continue;
        const QPointF dir = d / len;
        // The normal is already scaled to half the thickness, so a + n and a - n lie on the line's
        // two edges.
        const QPointF n(-dir.y() * r, dir.x() * r);
        if (havePrev) {
            // Rounding can push the dot product just past 1, where acos gives NaN, hence the
            // clamp.
            const qreal turn =
                std::acos(std::clamp(prevDir.x() * dir.x() + prevDir.y() * dir.y(), -1.0, 1.0));
            if (turn >= sharpTurn)
                disc(a);
            else
                tris << a << a + prevNormal << a + n << a << a - prevNormal << a - n;
        }
        tris << a + n << a - n << b + n << b + n << a - n << b - n;
        prevNormal = n;
        prevDir = dir;
        havePrev = true;
    }
    disc(pts.last());
    return tris;
}

QSGNode* PolylineItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    if (softwareScene(window())) {
        auto* rn = static_cast<PainterPolylineNode*>(old);
        if (!rn)
            rn = new PainterPolylineNode(window());
        rn->points.clear();
        // Flips y, as the points count upwards and the item downwards: in a 100 by 50 item, (0.25,
        // 0.2) becomes (25, 40).
        for (const QPointF& p : m_points)
            rn->points << QPointF(p.x() * width(), (1.0 - p.y()) * height());
        rn->color = m_color;
        rn->thickness = m_thickness;
        // Round caps reach half the thickness past the points, and the node promises to paint only
        // inside these bounds.
        rn->bounds = QRectF(0, 0, width(), height())
                         .adjusted(-m_thickness, -m_thickness, m_thickness, m_thickness);
        rn->markDirty(QSGNode::DirtyMaterial);
        m_geometryDirty = m_colorDirty = false;
        return rn;
    }
    auto* node = static_cast<QSGGeometryNode*>(old);
    if (!node) {
        node = newTriangleNode(QSGGeometry::defaultAttributes_Point2D(), new QSGFlatColorMaterial);
        // A new node has neither vertices nor this colour, even if both flags were cleared for an
        // earlier node.
        m_geometryDirty = m_colorDirty = true;
    }
    if (m_colorDirty) {
        static_cast<QSGFlatColorMaterial*>(node->material())->setColor(m_color);
        node->markDirty(QSGNode::DirtyMaterial);
        m_colorDirty = false;
    }
    if (m_geometryDirty) {
        QList<QPointF> local;
        local.reserve(m_points.size());
        for (const QPointF& p : m_points)
            local << QPointF(p.x() * width(), (1.0 - p.y()) * height());
        const QList<QPointF> tris = triangulate(local, m_thickness);
        QSGGeometry* g = node->geometry();
        // Every three points make one triangle. Two distinct points at thickness 12 need 42
        // vertices: 18 for each end disc and 6 for the segment.
        g->allocate(int(tris.size()));
        QSGGeometry::Point2D* v = g->vertexDataAsPoint2D();
        for (qsizetype i = 0; i < tris.size(); ++i)
            v[i].set(float(tris[i].x()), float(tris[i].y()));
        node->markDirty(QSGNode::DirtyGeometry);
        m_geometryDirty = false;
    }
    return node;
}

} // namespace sseugi
