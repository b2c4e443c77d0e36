#pragma once

#include "platform/Node.h"
#include "platform/Polyline.h"
#include "platform/Sequence.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <vector>

namespace sseugi {

struct StrokePattern;
struct StrokeLine;
struct CharacterData;

// Pictures of a character drawn from its stroke pattern. Every widget here is a square rectangle
// with its pivot at its centre; a point (x, y) of the unit square (y up) sits at
// ((x - 0.5)·W, (y - 0.5)·W) in the local coordinates of the polyline that holds it, W being that
// polyline's width. The widgets copy their polylines from a hidden template child and destroy the
// copies before they draw again, so lines never accumulate and the template is never seen.
namespace Diagram {
QPointF toLocal(QPointF unitPoint, qreal width);
QList<QPointF> points(const StrokeLine& stroke);
// Length of a polyline in the coordinates of its points.
double length(const QList<QPointF>& points);
// Turn, in degrees about the screen's normal, that makes an upward-pointing picture point along
// the segment a → b (0 for up, -90 for right, -180 for down).
double headingDegrees(QPointF a, QPointF b);
// Seconds per pass of a direction marker over a path of the given unit-square length.
double markerSeconds(double unitLength);
// A sequence that moves the image's anchored position through path (local coordinates) in
// `seconds`, in-out quadratic over the whole path, at a speed even along its length, for ever.
Sequence* loopAlongPath(QObject* owner, ImageNode* image, const QList<QPointF>& path,
                        double seconds);

inline const QString LineTemplateName = QStringLiteral("LineTemplate");
inline const QString DotPicture = QStringLiteral("image://asset/Pictures/UI/dot");
inline const QString ArrowHeadPicture = QStringLiteral("image://asset/Pictures/UI/arrowhead");
} // namespace Diagram

// The whole character: one polyline per stroke in the template's colour. It draws again only when
// it is given a different pattern object.
class Moji : public Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by controllers")
    // The polylines of the last draw, in stroke order; changes once per draw.
    Q_PROPERTY(QList<sseugi::Node*> lines READ lines NOTIFY drawn)
    Q_PROPERTY(QColor lineColor READ lineColor WRITE setLineColor NOTIFY drawn)

public:
    explicit Moji(const QString& name = {}, Node* parent = nullptr);

    const StrokePattern* GesturePattern() const { return _gesturePattern; }
    void setGesturePattern(const StrokePattern* pattern);
    void Draw();
    void ClearStrokes();

    // Found by its name among the direct children, as a scene's template is.
    PolylineNode* LineTemplate() const;
    QList<PolylineNode*> strokes() const;
    QList<Node*> lines() const;
    QColor lineColor() const;
    void setLineColor(const QColor& c);

signals:
    void drawn();

protected:
    struct Bare {};
    explicit Moji(Bare);
    Node* makeEmpty() const override { return new Moji(Bare{}); }
    void copyFrom(const Node& other) override;

private:
    void cloned() override;
    const StrokePattern* _gesturePattern = nullptr;
    mutable QList<PolylineNode*> _strokes;
};

// A variant of Moji that draws again on every assignment and names its lines "Stroke<i>".
class GestureThumbnail : public Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by controllers")
    Q_PROPERTY(QList<sseugi::Node*> lines READ lines NOTIFY drawn)

public:
    explicit GestureThumbnail(const QString& name = {}, Node* parent = nullptr);

    const StrokePattern* GesturePattern() const { return _gesturePattern; }
    void setGesturePattern(const StrokePattern* pattern);
    void Redraw();
    void ClearLines();
    PolylineNode* LineTemplate() const;
    QList<Node*> lines() const;

signals:
    void drawn();

protected:
    struct Bare {};
    explicit GestureThumbnail(Bare);
    Node* makeEmpty() const override { return new GestureThumbnail(Bare{}); }
    void copyFrom(const Node& other) override;

private:
    void cloned() override;
    const StrokePattern* _gesturePattern = nullptr;
    mutable QList<PolylineNode*> _renderlines;
};

// The polyline of one stroke of a stroke-order panel, with a start circle and an end arrowhead
// (the arrowhead picture points up when unrotated).
class SODStroke : public PolylineNode {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by controllers")
    Q_PROPERTY(sseugi::ImageNode* ArrowHeadImage READ ArrowHeadImage CONSTANT)
    Q_PROPERTY(sseugi::ImageNode* CircleImage READ CircleImage CONSTANT)

public:
    explicit SODStroke(const QString& name = {}, Node* parent = nullptr);
    ImageNode* ArrowHeadImage() const;
    ImageNode* CircleImage() const;
    // Places both markers on the points just set: the circle on the first, the arrowhead on the
    // last, turned along the last segment.
    void ShowDirection();

protected:
    struct Bare {};
    explicit SODStroke(Bare) {}
    Node* makeEmpty() const override { return new SODStroke(Bare{}); }
};

// One panel of the stroke-order diagram: strokes 0..n in the colour of the written strokes, stroke
// n on top in its own colour, numbered n + 1.
class SODPart : public Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by controllers")
    Q_PROPERTY(sseugi::LabelNode* StrokeNumLabel READ StrokeNumLabel CONSTANT)
    Q_PROPERTY(QList<sseugi::Node*> lines READ lines NOTIFY drawn)

public:
    explicit SODPart(const QString& name = {}, Node* parent = nullptr);

    QColor PrevStrokeColor{0xC9, 0xC0, 0xB4};
    QColor CurStrokeColor{0xFB, 0xAE, 0x17};

    LabelNode* StrokeNumLabel() const;
    SODStroke* LineTemplate() const;
    void Show(const StrokePattern* gp, int strokeNum);
    QList<Node*> lines() const;
    // Sizes the line template (and its markers) to the panel.
    void fitTemplate();

signals:
    void drawn();

protected:
    struct Bare {};
    explicit SODPart(Bare);
    Node* makeEmpty() const override { return new SODPart(Bare{}); }
    void copyFrom(const Node& other) override;
};

// The stroke-order diagram: one panel per stroke in a row, starting at the panel template's place.
class StrokeDiagram : public Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by controllers")
    Q_PROPERTY(QList<sseugi::Node*> parts READ parts NOTIFY drawn)
    Q_PROPERTY(qreal panelSize READ panelSize WRITE setPanelSize NOTIFY drawn)
    Q_PROPERTY(QColor prevStrokeColor READ prevStrokeColor WRITE setPrevStrokeColor NOTIFY drawn)
    Q_PROPERTY(QColor curStrokeColor READ curStrokeColor WRITE setCurStrokeColor NOTIFY drawn)

public:
    explicit StrokeDiagram(const QString& name = {}, Node* parent = nullptr);

    SODPart* SODPartTemplate() const;
    void Show(const StrokePattern* gesturePattern);
    void ClearParts();
    QList<Node*> parts() const;
    const QList<SODPart*>& partList() const { return _parts; }

    qreal panelSize() const;
    void setPanelSize(qreal w);
    QColor prevStrokeColor() const;
    void setPrevStrokeColor(const QColor& c);
    QColor curStrokeColor() const;
    void setCurStrokeColor(const QColor& c);

signals:
    void drawn();

protected:
    struct Bare {};
    explicit StrokeDiagram(Bare) {}
    Node* makeEmpty() const override { return new StrokeDiagram(Bare{}); }

private:
    void cloned() override;
    QList<SODPart*> _parts;
};

// The primitive diagram: every stroke whole in a neutral colour, the segments that belong to
// primitives over them in the primitives' colours, and a marker that can run along a stroke's
// segments.
class PrimsDiagram : public Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by controllers")
    Q_PROPERTY(QList<sseugi::Node*> lines READ lines NOTIFY drawn)
    Q_PROPERTY(sseugi::ImageNode* DirectionImage READ DirectionImage CONSTANT)
    Q_PROPERTY(
        QColor nonPrimStrokeColor READ nonPrimStrokeColor WRITE setNonPrimStrokeColor NOTIFY drawn)

public:
    struct Stroke {
        QList<PolylineNode*> Substrokes;
    };

    explicit PrimsDiagram(const QString& name = {}, Node* parent = nullptr);

    QColor NonPrimStrokeColor{0xDD, 0xD5, 0xC9};
    // When set, the diagram shows this character from the start.
    const CharacterData* InitCharData = nullptr;

    PolylineNode* LineTemplate() const;
    ImageNode* DirectionImage() const;
    ImageNode* StartpointImage() const;

    // Once before the first frame.
    void Start();
    void Init(const CharacterData* charData);
    void ClearLines();
    void SetAlpha(float alpha, int strokeIndex);
    void SetAlpha(float alpha);
    void ShowDirection(int strokeIndex);
    void HideDirection(int strokeIndex);
    // The line width belongs to the view's template.
    void SetLineWidthToDiagramSize() {}

    const std::vector<Stroke>& strokes() const { return _strokes; }
    const QList<PolylineNode*>& greyLines() const { return _greyLines; }
    Sequence* directionAnim() const { return _directionAnim.data(); }
    QList<Node*> lines() const;
    QColor nonPrimStrokeColor() const { return NonPrimStrokeColor; }
    void setNonPrimStrokeColor(const QColor& c);

signals:
    void drawn();

protected:
    struct Bare {};
    explicit PrimsDiagram(Bare);
    Node* makeEmpty() const override { return new PrimsDiagram(Bare{}); }
    void copyFrom(const Node& other) override;

private:
    void fitTemplate();
    void cloned() override;
    std::vector<Stroke> _strokes;
    bool m_hasStrokeList = false;
    QList<PolylineNode*> _greyLines;
    QPointer<Sequence> _directionAnim;
};

// Sits on a guide stroke of the drawing phase and loops a small circle along it to show which way
// the stroke runs.
class ReferenceStroke : public PolylineNode {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by controllers")
    Q_PROPERTY(sseugi::ImageNode* CircleImage READ CircleImage CONSTANT)

public:
    explicit ReferenceStroke(const QString& name = {}, Node* parent = nullptr);
    ImageNode* CircleImage() const;
    void ShowDirection();
    void HideDirection();
    Sequence* sequence() const { return _sequence.data(); }
    bool isAnimating() const;

protected:
    struct Bare {};
    explicit ReferenceStroke(Bare) {}
    Node* makeEmpty() const override { return new ReferenceStroke(Bare{}); }

private:
    QPointer<Sequence> _sequence;
};

} // namespace sseugi
