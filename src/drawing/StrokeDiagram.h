#pragma once

#include "drawing/TemplateCopy.h"
#include "platform/Node.h"
#include "platform/Polyline.h"

#include <QColor>
#include <QList>

namespace sseugi {

struct StrokePattern;

// The polyline of one stroke of a stroke-order panel, with a start circle and an end arrowhead
// (the arrowhead picture points up when unrotated).
class SODStroke : public sseugi::PolylineNode {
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
    SSEUGI_COPIED_FROM_BARE(SODStroke)
};

// One panel of the stroke-order diagram: strokes 0..n in the colour of the written strokes, stroke
// n on top in its own colour, numbered n + 1.
class SODPart : public sseugi::Node {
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
    SSEUGI_COPIED_FROM_BARE(SODPart)
    void copyFrom(const Node& other) override;
};

// The stroke-order diagram: one panel per stroke in a row, starting at the panel template's place.
class StrokeDiagram : public sseugi::Node {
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
    QList<Node*> parts() const { return asNodes(_parts); }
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
    SSEUGI_COPIED_FROM_BARE(StrokeDiagram)

private:
    void cloned() override;
    QList<SODPart*> _parts;
};

} // namespace sseugi
