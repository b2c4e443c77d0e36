#pragma once

#include "drawing/TemplateCopy.h"
#include "platform/Node.h"
#include "platform/Polyline.h"
#include "platform/Sequence.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <vector>

namespace sseugi {

struct CharacterData;

// The primitive diagram: every stroke whole in a neutral colour, the segments that belong to
// primitives over them in the primitives' colours, and a marker that can run along a stroke's
// segments.
class PrimsDiagram : public sseugi::Node {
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
    SSEUGI_COPIED_FROM_BARE(PrimsDiagram)
    void copyFrom(const Node& other) override;

private:
    void fitTemplate();
    void cloned() override;
    std::vector<Stroke> _strokes;
    bool m_hasStrokeList = false;
    QList<PolylineNode*> _greyLines;
    QPointer<Sequence> _directionAnim;
};

} // namespace sseugi
