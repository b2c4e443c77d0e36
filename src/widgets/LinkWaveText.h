#pragma once

#include "widgets/TextMesh.h"

#include <QFont>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QSGGeometry>

namespace sseugi {

class LinkColourEffect;

// The glyphs of a label's rainbow links, laid out as the label lays out its text, each character
// a quad of four vertices (numbered as in its TextMesh: bottom left, top left, top right, bottom
// right) and its outline in triangles. Every point of a glyph keeps where it lies in its quad, so
// that the quad's four vertices, moved and coloured every frame, carry the glyph with them.
class WaveMesh {
public:
    struct Character {
        int vertexIndex = -1;
        QRectF quad;          // the character's box: its advance, ascent to descent
        QList<QPointF> uv;    // each triangle point, within the quad (0..1 both ways)
        QPainterPath outline; // the glyphs, in the label's units, for a painter
    };

    // Lays out html (a label's display text) in font within width, aligned as the label is;
    // false when the text's characters do not match the mesh's.
    bool layout(const QString& html, const TextMesh& mesh, const QFont& font, qreal width,
                Qt::Alignment alignment);
    const QList<Character>& characters() const { return m_characters; }
    // The quad corners of every vertex the layout placed; the others stay at the origin.
    QList<QPointF> basePositions(int vertexCount) const;
    int pointCount() const { return m_pointCount; }
    // Every triangle point, where the effect's vertices put it this frame and in their colours.
    void fill(const LinkColourEffect& fx, QSGGeometry::ColoredPoint2D* out) const;

    // The bilinear blend of four corner values (bottom left, top left, top right, bottom right) at
    // u across and v down.
    template <typename T>
    static T blend(const T& bl, const T& tl, const T& tr, const T& br, qreal u, qreal v) {
        return tl * ((1 - u) * (1 - v)) + tr * (u * (1 - v)) + bl * ((1 - u) * v) + br * (u * v);
    }

private:
    QList<Character> m_characters;
    int m_pointCount = 0;
};

// Draws a label's rainbow links moving and in colour, over the label (which leaves those glyphs
// out): the label's text items take one colour per character and no movement. It exists only
// where the label has a rainbow link; each frame it rewrites its vertices and nothing else.
class LinkWaveText : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(sseugi::LinkColourEffect* effect READ effect WRITE setEffect NOTIFY effectChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    Q_PROPERTY(int horizontalAlignment READ horizontalAlignment WRITE setHorizontalAlignment)

public:
    explicit LinkWaveText(QQuickItem* parent = nullptr);
    LinkColourEffect* effect() const { return m_effect; }
    void setEffect(LinkColourEffect* fx);
    QFont font() const { return m_font; }
    void setFont(const QFont& f);
    int horizontalAlignment() const { return int(m_alignment); }
    void setHorizontalAlignment(int a);
    const WaveMesh& waveMesh() const { return m_wave; }

signals:
    void effectChanged();
    void fontChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
    void geometryChange(const QRectF& now, const QRectF& before) override;

private:
    void relayout();

    QPointer<LinkColourEffect> m_effect;
    QMetaObject::Connection m_textConnection, m_frameConnection;
    QFont m_font;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    WaveMesh m_wave;
    bool m_laidOut = false;
};

} // namespace sseugi
