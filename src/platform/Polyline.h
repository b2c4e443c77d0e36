#pragma once

#include "platform/Node.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QQuickItem>

namespace sseugi {

// A polyline as controllers see it: points in the unit square (x right, y up) and a colour. Its
// look (thickness, caps) belongs to the view that draws it.
class PolylineNode : public sseugi::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("nodes are made by controllers")
    Q_PROPERTY(QList<QPointF> points READ points WRITE setPoints NOTIFY pointsChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    using Node::Node;
    QList<QPointF> points() const { return m_points; }
    void setPoints(const QList<QPointF>& p);
    void clearPoints() { setPoints({}); }
    QColor color() const { return m_color; }
    void setColor(const QColor& c);

signals:
    void pointsChanged();
    void colorChanged();

protected:
    Node* makeEmpty() const override { return new PolylineNode; }
    void copyFrom(const Node& other) override;

private:
    QList<QPointF> m_points;
    QColor m_color = Qt::black;
};

// Draws unit-square points as a thick line with round caps and joins through the scene graph:
// one geometry node of triangles, rebuilt only when the points, size or look change.
class PolylineItem : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<QPointF> points READ points WRITE setPoints NOTIFY pointsChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(qreal thickness READ thickness WRITE setThickness NOTIFY thicknessChanged)

public:
    explicit PolylineItem(QQuickItem* parent = nullptr);
    QList<QPointF> points() const { return m_points; }
    void setPoints(const QList<QPointF>& p);
    QColor color() const { return m_color; }
    void setColor(const QColor& c);
    qreal thickness() const { return m_thickness; }
    void setThickness(qreal t);

    // The triangles for the given points in item coordinates (exposed for tests and benchmarks).
    static QList<QPointF> triangulate(const QList<QPointF>& itemPoints, qreal thickness);

signals:
    void pointsChanged();
    void colorChanged();
    void thicknessChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    QList<QPointF> m_points;
    QColor m_color = Qt::black;
    qreal m_thickness = 12;
    bool m_geometryDirty = true;
    bool m_colorDirty = true;
};

} // namespace sseugi
