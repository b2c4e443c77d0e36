/*
 * Draws a character as one grey line per stroke, with coloured segments over parts of those
 * strokes, and can run a marker along a stroke's segments. Init clears the previous drawing and
 * rebuilds both sets from the character data. The stroke index ties everything together: it
 * selects the entry whose segments SetAlpha fades and ShowDirection follows, so those two have an
 * effect only after Init has filled the stroke list.
 */
#include "drawing/PrimsDiagram.h"

#include "core/Content.h"
#include "drawing/Diagram.h"
#include "platform/Log.h"

#include <algorithm>

namespace sseugi {

namespace {
const QString DirectionName = QStringLiteral("DirectionImage");
const QString StartpointName = QStringLiteral("StartpointImage");
} // namespace

PrimsDiagram::PrimsDiagram(const QString& name, Node* parent) : Node(name, parent) {
    setSize({Diagram::DefaultSize, Diagram::DefaultSize});
    auto* t = new PolylineNode(Diagram::LineTemplateName, this);
    t->hide();
    auto* dir = new ImageNode(DirectionName, this);
    dir->setPicture(Diagram::DotPicture);
    dir->setColor(QColor(0x33, 0x33, 0x33));
    dir->hide();
    auto* start = new ImageNode(StartpointName, this);
    start->setPicture(Diagram::DotPicture);
    start->hide();
    connect(this, &Node::layoutChanged, this, &PrimsDiagram::fitTemplate);
    fitTemplate();
}

PrimsDiagram::PrimsDiagram(BareCopy) {
    connect(this, &Node::layoutChanged, this, &PrimsDiagram::fitTemplate);
}

void PrimsDiagram::copyFrom(const Node& other) {
    Node::copyFrom(other);
    auto& o = static_cast<const PrimsDiagram&>(other);
    NonPrimStrokeColor = o.NonPrimStrokeColor;
    InitCharData = o.InitCharData;
}

// A copy cannot tell which copied line belonged to which stroke: it drops them and shows nothing
// until it is given its character.
void PrimsDiagram::cloned() {
    const PolylineNode* t = LineTemplate();
    // The loop runs over a local list, so destroying a child cannot disturb the iteration.
    const auto kids = children();
    for (Node* c : kids)
        if (c != t && qobject_cast<PolylineNode*>(c))
            c->destroy();
    // The source may have been copied while its marker was showing, and the copy has no animation
    // of its own to move it.
    if (ImageNode* d = DirectionImage())
        d->hide();
}

void PrimsDiagram::fitTemplate() {
    const qreal w = size().width();
    Diagram::fitLine(LineTemplate(), w);
    if (ImageNode* d = DirectionImage())
        d->setSize({w * Diagram::CircleScale, w * Diagram::CircleScale});
}

PolylineNode* PrimsDiagram::LineTemplate() const {
    return firstChild<PolylineNode>(this, Diagram::LineTemplateName);
}
ImageNode* PrimsDiagram::DirectionImage() const {
    return firstChild<ImageNode>(this, DirectionName);
}
ImageNode* PrimsDiagram::StartpointImage() const {
    return firstChild<ImageNode>(this, StartpointName);
}

QList<Node*> PrimsDiagram::lines() const {
    QList<Node*> out = asNodes(_greyLines);
    // Segments in creation order, which is the order they are drawn in.
    QList<Node*> segments;
    for (const Stroke& s : _strokes)
        for (PolylineNode* p : s.Substrokes)
            segments << p;
    // The loop above groups segments by stroke, which need not be the order they were made in. If
    // the data lists a segment of stroke 1 before one of stroke 0, grouping puts stroke 0's first,
    // and sorting by sibling index restores the creation order.
    std::sort(segments.begin(), segments.end(),
              [](Node* a, Node* b) { return a->siblingIndex() < b->siblingIndex(); });
    return out + segments;
}

void PrimsDiagram::setNonPrimStrokeColor(const QColor& c) {
    NonPrimStrokeColor = c;
    emit drawn();
}

// Without initial data this leaves the current drawing alone, whereas Init with null clears it.
void PrimsDiagram::Start() {
    if (InitCharData)
        Init(InitCharData);
}

void PrimsDiagram::ClearLines() {
    // Before the first successful Init there is nothing to destroy, and no drawn signal is raised.
    if (!m_hasStrokeList)
        return;
    destroyAll(_greyLines);
    for (auto s = _strokes.rbegin(); s != _strokes.rend(); ++s)
        destroyAll(s->Substrokes);
    _strokes.clear();
    emit drawn();
}

// Null data, or data without a pattern, leaves the diagram empty. On a redraw, listeners hear
// drawn twice: once from ClearLines, when the lines are gone, and once when the new ones are
// complete.
void PrimsDiagram::Init(const CharacterData* charData) {
    ClearLines();
    PolylineNode* t = LineTemplate();
    const StrokePattern* pattern = charData ? charData->gesturePattern : nullptr;
    if (!t || !pattern) {
        emit drawn();
        return;
    }
    _strokes = {};
    _greyLines = {};
    m_hasStrokeList = true;
    for (const StrokeLine& s : pattern->strokes) {
        PolylineNode* line = showCopyOf(*t, this);
        line->setPoints(toQPoints(s));
        line->setColor(NonPrimStrokeColor);
        _greyLines << line;
        // Every stroke gets an entry, even one that ends up without segments, so that positions in
        // this list match the pattern's stroke indices.
        _strokes.push_back({});
    }
    // Runs after all the grey lines are made, so that the segments come later among the siblings.
    // A bad entry is logged and skipped, and the rest are still drawn.
    for (const PrimStroke& ps : charData->primStrokes) {
        if (ps.strokeIndex < 0 || ps.strokeIndex >= int(pattern->strokes.size())) {
            qCWarning(lcApp).noquote()
                << "PrimStroke out of range:" << charData->assetPath << ps.strokeIndex;
            continue;
        }
        const auto& pts = pattern->strokes[size_t(ps.strokeIndex)].points;
        // Both ends are inclusive: start 2 and end 5 take four points, 2 to 5. Equal ends are
        // allowed and give a single point.
        if (ps.startPoint < 0 || ps.startPoint > ps.endPoint || ps.endPoint >= int(pts.size())) {
            qCWarning(lcApp).noquote() << "PrimStroke out of range:" << charData->assetPath
                                       << ps.startPoint << ps.endPoint;
            continue;
        }
        PolylineNode* seg = showCopyOf(*t, this);
        seg->setPoints(toQPoints(pattern->strokes[size_t(ps.strokeIndex)])
                           .mid(ps.startPoint, ps.endPoint - ps.startPoint + 1));
        seg->setColor(ps.color);
        _strokes[size_t(ps.strokeIndex)].Substrokes << seg;
    }
    emit drawn();
}

// Fades only the coloured segments; the grey line beneath keeps its colour. An index out of range
// is ignored, and alpha is clamped to 0 to 1.
void PrimsDiagram::SetAlpha(float alpha, int strokeIndex) {
    if (strokeIndex < 0 || strokeIndex >= int(_strokes.size()))
        return;
    for (PolylineNode* p : _strokes[size_t(strokeIndex)].Substrokes) {
        QColor c = p->color();
        c.setAlphaF(std::clamp(alpha, 0.0f, 1.0f));
        p->setColor(c);
    }
}

void PrimsDiagram::SetAlpha(float alpha) {
    for (int i = 0; i < int(_strokes.size()); ++i)
        SetAlpha(alpha, i);
}

void PrimsDiagram::ShowDirection(int strokeIndex) {
    // A running marker is not redirected: to follow another stroke, call HideDirection first.
    if (_directionAnim && _directionAnim->state() == QAbstractAnimation::Running)
        return;
    ImageNode* image = DirectionImage();
    // A stroke without segments has no path to follow: the marker stays hidden.
    if (!image || strokeIndex < 0 || strokeIndex >= int(_strokes.size()) ||
        _strokes[size_t(strokeIndex)].Substrokes.isEmpty())
        return;
    image->show();
    // Makes the marker the last sibling, so that it is painted over the lines.
    image->setSiblingIndex(int(children().size()) - 1);
    const qreal w = size().width();
    QList<QPointF> path;
    double unitLength = 0;
    for (const PolylineNode* seg : _strokes[size_t(strokeIndex)].Substrokes) {
        const QList<QPointF> pts = seg->points();
        // Length is summed in the pattern's own units, before scaling to the width, so the
        // marker's duration does not depend on the widget's size. Segments of 0.3 and 0.2 give
        // 0.5; a gap between two segments is not counted.
        unitLength += Diagram::length(pts);
        for (const QPointF& p : pts)
            path << Diagram::toLocal(p, w);
    }
    // Relies on Init having refused ranges whose start lies beyond their end, so that a segment
    // has at least one point.
    image->setAnchoredPosition(path.first());
    _directionAnim = Diagram::loopAlongPath(this, image, path, Diagram::markerSeconds(unitLength));
}

// The index is unused because one marker serves all strokes. Clearing the pointer lets the next
// ShowDirection start afresh.
void PrimsDiagram::HideDirection(int) {
    if (_directionAnim)
        _directionAnim->kill();
    _directionAnim = nullptr;
    if (ImageNode* image = DirectionImage())
        image->hide();
}

} // namespace sseugi
