/*
 * Draws the glyphs of rainbow links as shapes that bend with the effect's moving vertices. A text
 * document lays the label's text out again to find each glyph's outline and quad, and the quads'
 * corners go back to the effect as base positions. From then on each step of the effect schedules
 * a repaint, in which the outlines are mapped from the resting quads to the moved ones. The
 * hardware path does this with coloured triangles, the software path with a painter and a
 * projection. Layout happens only when the text, font, width, alignment or effect changes, not per
 * frame.
 */
#include "widgets/LinkWaveText.h"

#include "platform/Node.h"
#include "platform/PainterNode.h"
#include "widgets/LinkColourEffect.h"

#include <QAbstractTextDocumentLayout>
#include <QGlyphRun>
#include <QLinearGradient>
#include <QPainter>
#include <QQuickWindow>
#include <QRawFont>
#include <QSGGeometryNode>
#include <QSGVertexColorMaterial>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtGui/private/qtriangulator_p.h>

namespace sseugi {

namespace {
// A negative link index marks a character outside any link and must be ruled out before the
// lookup.
bool isRainbow(const TextMesh& mesh, const TextMesh::Character& c) {
    return c.linkIndex >= 0 && mesh.links()[c.linkIndex].id == QLatin1String("rainbow");
}
bool drawsNothing(QChar c) {
    return c.isSpace() || c == QChar::ObjectReplacementCharacter || c == QChar::LineSeparator ||
           c == QChar::ParagraphSeparator;
}
// This corner order, from bottom left clockwise to bottom right, is the order of a character's
// four vertices; the base positions, the blending and the software path all rely on it.
QPointF cornerOf(const QRectF& q, int k) {
    switch (k) {
    case 0:
        return q.bottomLeft();
    case 1:
        return q.topLeft();
    case 2:
        return q.topRight();
    default:
        return q.bottomRight();
    }
}
} // namespace

// Walks the document and the mesh side by side and returns false as soon as their visible
// characters differ, since a glyph would then take another character's vertices. The characters
// gathered up to that point remain, so the result is to be used only after a true.
bool WaveMesh::layout(const QString& html, const TextMesh& mesh, const QFont& font, qreal width,
                      Qt::Alignment alignment) {
    m_characters.clear();
    m_pointCount = 0;
    // The characters that draw a glyph, in order; the document's must be the same ones.
    QList<int> quads;
    for (int i = 0; i < mesh.characters().size(); ++i)
        if (mesh.characters()[i].hasQuad)
            quads << i;
    QTextDocument doc;
    // A margin would shift each glyph away from the item's origin.
    doc.setDocumentMargin(0);
    doc.setDefaultFont(font);
    QTextOption option = doc.defaultTextOption();
    option.setAlignment(alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    doc.setDefaultTextOption(option);
    doc.setHtml(html);
    // A width of zero or less leaves the document without a text width, so lines break only where
    // the text itself does.
    if (width > 0)
        doc.setTextWidth(width);
    doc.size(); // lays the blocks out
    // Counts visible characters across all blocks, while i starts again in each block.
    qsizetype k = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QString text = b.text();
        QTextLayout* lay = b.layout();
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (drawsNothing(text[i]))
                continue;
            if (k >= quads.size())
                return false;
            const TextMesh::Character& c = mesh.characters()[quads[k++]];
            if (text.mid(i, c.text.size()) != c.text)
                return false;
            const qsizetype n = c.text.size();
            if (isRainbow(mesh, c)) {
                Character out;
                out.vertexIndex = c.vertexIndex;
                // One character can give several runs, for instance when a fallback font supplies
                // a part of it, so outlines and quads are joined over all of them, each with its
                // own run's font.
                for (const QGlyphRun& run : lay->glyphRuns(int(i), int(n))) {
                    const QRawFont raw = run.rawFont();
                    const QList<quint32> glyphs = run.glyphIndexes();
                    const QList<QPointF> at = run.positions();
                    const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
                    for (qsizetype g = 0; g < glyphs.size(); ++g) {
                        // Run positions are relative to the block's layout; adding the layout's
                        // position makes them document coordinates.
                        const QPointF origin = at[g] + lay->position();
                        out.outline.addPath(raw.pathForGlyph(glyphs[g]).translated(origin));
                        // The quad spans the font's full ascent and descent rather than the ink.
                        // It is at least one unit wide, so that a glyph with no advance still has
                        // a quad whose width can be divided by below.
                        out.quad |= QRectF(origin.x(), origin.y() - raw.ascent(),
                                           std::max<qreal>(advances.value(g).x(), 1),
                                           raw.ascent() + raw.descent());
                    }
                }
                if (!out.quad.isEmpty()) {
                    // Triangulated finely: the grid of the triangulator is a 32nd of a unit.
                    const QTriangleSet t = qTriangulate(out.outline, QTransform::fromScale(8, 8));
                    // Undoes the scale of 8, then stores the point as a fraction of the quad: in a
                    // quad from x = 20 with a width of 10, a point at 25 gets 0.5. Fractions stay
                    // valid while the corners move, so the triangulation is done once per layout.
                    const auto point = [&](quint32 index) {
                        const QPointF p(t.vertices[2 * index] / 8, t.vertices[2 * index + 1] / 8);
                        return QPointF((p.x() - out.quad.left()) / out.quad.width(),
                                       (p.y() - out.quad.top()) / out.quad.height());
                    };
                    const int count = t.indices.size();
                    for (int j = 0; j < count; ++j) {
                        // The triangulator picks 16 or 32 bit indices, so the type has to be
                        // checked before the data is read. Writing one point per index repeats
                        // shared vertices and leaves three points in a row for each triangle.
                        const quint32 index =
                            t.indices.type() == QVertexIndexVector::UnsignedInt
                                ? static_cast<const quint32*>(t.indices.data())[j]
                                : static_cast<const quint16*>(t.indices.data())[j];
                        out.uv << point(index);
                    }
                    m_pointCount += int(out.uv.size());
                    m_characters << out;
                }
            }
            // A character may take more than one UTF-16 unit, such as a surrogate pair; the loop's
            // own increment covers the last one.
            i += n - 1;
        }
    }
    return true;
}

// The list covers the whole mesh, since the effect looks places up by vertex index. Vertices
// outside the laid-out rainbow characters stay at the origin.
QList<QPointF> WaveMesh::basePositions(int vertexCount) const {
    QList<QPointF> out(vertexCount);
    for (const Character& c : m_characters)
        for (int k = 0; k < 4; ++k)
            if (c.vertexIndex + k < vertexCount)
                out[c.vertexIndex + k] = cornerOf(c.quad, k);
    return out;
}

// Writes exactly pointCount() points, so the buffer must have room for that many. Position and
// colour are both blended from the four corners with the same fractions.
void WaveMesh::fill(const LinkColourEffect& fx, QSGGeometry::ColoredPoint2D* out) const {
    struct Rgba {
        float r = 0, g = 0, b = 0, a = 0;
        Rgba operator*(qreal s) const {
            return {float(r * s), float(g * s), float(b * s), float(a * s)};
        }
        Rgba operator+(const Rgba& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    };
    for (const Character& c : m_characters) {
        QPointF at[4];
        Rgba colour[4];
        for (int k = 0; k < 4; ++k) {
            at[k] = fx.vertexPosition(c.vertexIndex + k);
            const QRgb v = fx.vertexColour(c.vertexIndex + k).value_or(qRgb(0, 0, 0));
            colour[k] = {float(qRed(v)), float(qGreen(v)), float(qBlue(v)), float(qAlpha(v))};
        }
        for (const QPointF& uv : c.uv) {
            const QPointF p = blend(at[0], at[1], at[2], at[3], uv.x(), uv.y());
            const Rgba k = blend(colour[0], colour[1], colour[2], colour[3], uv.x(), uv.y());
            // The vertex-colour material takes its colours premultiplied by alpha.
            const float a = k.a / 255.0f;
            out->set(float(p.x()), float(p.y()), uchar(k.r * a + 0.5f), uchar(k.g * a + 0.5f),
                     uchar(k.b * a + 0.5f), uchar(k.a + 0.5f));
            ++out;
        }
    }
}

namespace {
// The software scene graph draws no custom geometry: there each character's glyphs are painted
// through the projection of its quad onto the moved vertices, in a gradient of their colours.
class PainterWaveNode : public PainterNode {
public:
    using PainterNode::PainterNode;
    struct Glyph {
        QRectF quad;
        QPolygonF moved;
        QPainterPath outline;
        QColor left, right;
    };
    QList<Glyph> glyphs;

protected:
    void paint(QPainter& painter, const QTransform& base) override {
        painter.setPen(Qt::NoPen);
        for (const Glyph& g : glyphs) {
            QTransform onto;
            const QPolygonF quad{g.quad.topLeft(), g.quad.topRight(), g.quad.bottomRight(),
                                 g.quad.bottomLeft()};
            // No projection exists for some degenerate shapes; such a glyph is left out of this
            // frame.
            if (!QTransform::quadToQuad(quad, g.moved, onto))
                continue;
            // Qt applies the left factor first: the glyph is bent onto its moved quad, then taken
            // to the scene. The gradient is given in the resting quad's coordinates and bends
            // along with it.
            painter.setTransform(onto * base);
            QLinearGradient across(g.quad.topLeft(), g.quad.topRight());
            across.setColorAt(0, g.left);
            across.setColorAt(1, g.right);
            painter.setBrush(across);
            painter.drawPath(g.outline);
        }
    }
};

QColor mean(QRgb a, QRgb b) {
    return QColor((qRed(a) + qRed(b)) / 2, (qGreen(a) + qGreen(b)) / 2, (qBlue(a) + qBlue(b)) / 2,
                  (qAlpha(a) + qAlpha(b)) / 2);
}
} // namespace

LinkWaveText::LinkWaveText(QQuickItem* parent) : QQuickItem(parent) {
    // Qt calls updatePaintNode only for items with this flag.
    setFlag(ItemHasContents);
}

void LinkWaveText::setEffect(LinkColourEffect* fx) {
    if (fx == m_effect)
        return;
    disconnect(m_textConnection);
    disconnect(m_frameConnection);
    m_effect = fx;
    if (fx) {
        m_textConnection =
            connect(fx, &LinkColourEffect::meshChanged, this, &LinkWaveText::relayout);
        m_frameConnection = connect(fx, &LinkColourEffect::stepped, this, [this] {
            // Without a valid layout there is nothing to draw, so the effect's steps cause no
            // repaints.
            if (m_laidOut)
                update();
        });
    }
    relayout();
    emit effectChanged();
}

void LinkWaveText::setFont(const QFont& f) {
    if (f == m_font)
        return;
    m_font = f;
    relayout();
    emit fontChanged();
}

void LinkWaveText::setHorizontalAlignment(int a) {
    m_alignment = Qt::Alignment(a);
    relayout();
}

void LinkWaveText::geometryChange(const QRectF& now, const QRectF& before) {
    QQuickItem::geometryChange(now, before);
    // Only the width affects line breaks, so a change of height or place needs no new layout.
    if (now.width() != before.width())
        relayout();
}

void LinkWaveText::relayout() {
    const bool was = m_laidOut;
    m_laidOut = false;
    if (m_effect && m_effect->textComponent() && m_effect->hasRainbow()) {
        // The flag is set before the positions are handed over, because that call makes the effect
        // step at once, and the stepped handler repaints only when the flag is set. After a text
        // change the effect has already dropped its old positions, so if the layout fails the
        // label goes on drawing the rainbow glyphs itself.
        m_laidOut = m_wave.layout(m_effect->textComponent()->displayText(), m_effect->mesh(),
                                  m_font, width(), m_alignment);
        if (m_laidOut)
            m_effect->setVertexBasePositions(m_wave.basePositions(m_effect->mesh().vertexCount()));
    }
    // A layout that has just become invalid needs a repaint too, so that the old glyphs are
    // removed.
    if (m_laidOut || was)
        update();
}

// With a threaded render loop Qt calls this on the render thread while the GUI thread waits, which
// is why the effect's state can be read without a lock. Both casts of the old node rely on the
// window keeping the kind of scene graph it had when the node was made.
QSGNode* LinkWaveText::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    if (!m_effect || !m_laidOut || m_wave.characters().isEmpty()) {
        delete old;
        return nullptr;
    }
    if (softwareScene(window())) {
        auto* rn = static_cast<PainterWaveNode*>(old);
        if (!rn)
            rn = new PainterWaveNode(window());
        rn->glyphs.clear();
        // The bounds are a union that can only grow, so they start empty each frame and follow the
        // moved quads.
        rn->bounds = QRectF();
        for (const WaveMesh::Character& c : m_wave.characters()) {
            PainterWaveNode::Glyph g;
            g.quad = c.quad;
            g.outline = c.outline;
            QRgb colour[4];
            for (int k = 0; k < 4; ++k) {
                const QPointF p = m_effect->vertexPosition(c.vertexIndex + k);
                colour[k] = m_effect->vertexColour(c.vertexIndex + k).value_or(qRgb(0, 0, 0));
                g.moved << p;
            }
            // The quad's corners in the order QTransform::quadToQuad reads a rectangle's.
            g.moved = QPolygonF{g.moved[1], g.moved[2], g.moved[3], g.moved[0]};
            // Vertices 0 and 1 are the left side, 2 and 3 the right. The painter's gradient runs
            // only across, so each side's top and bottom colours are averaged.
            g.left = mean(colour[0], colour[1]);
            g.right = mean(colour[2], colour[3]);
            rn->bounds |= g.moved.boundingRect();
            rn->glyphs << g;
        }
        rn->markDirty(QSGNode::DirtyMaterial);
        return rn;
    }
    auto* node = static_cast<QSGGeometryNode*>(old);
    if (!node) {
        node = newTriangleNode(QSGGeometry::defaultAttributes_ColoredPoint2D(),
                               new QSGVertexColorMaterial);
    }
    QSGGeometry* geometry = node->geometry();
    // The buffer is reallocated only when the number of points changes; its old contents don't
    // matter, as the fill below writes each point anew every frame.
    if (geometry->vertexCount() != m_wave.pointCount())
        geometry->allocate(m_wave.pointCount());
    m_wave.fill(*m_effect, geometry->vertexDataAsColoredPoint2D());
    node->markDirty(QSGNode::DirtyGeometry);
    return node;
}

} // namespace sseugi
