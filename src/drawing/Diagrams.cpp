/*
 * Draws characters from their stroke patterns as trees of polyline nodes, in several forms: plain
 * strokes, thumbnails, stroke-order panels, coloured segments and a guide stroke with a moving
 * marker. The drawing widgets hold a hidden line template, clone it for the lines they need and
 * emit drawn when the set of lines changes. Sizes follow the widget's width through layoutChanged,
 * which refits the template. After a widget is copied, its cloned() method puts its line list in
 * step with the copied children, so the names given to lines and templates matter.
 */
#include "drawing/Diagrams.h"

#include "core/Content.h"
#include "platform/Log.h"
#include "platform/Sequence.h"

#include <QEasingCurve>
#include <cmath>

namespace sseugi {

namespace {
constexpr qreal DefaultWidgetSize = 200;
// Marker sizes as parts of the width of the polyline they sit on.
constexpr qreal CircleScale = 0.13;
constexpr qreal ArrowHeadScale = 0.16;

// Destroys the nodes last first and empties the list.
template <typename T> void destroyAll(QList<T*>& list) {
    // A node leaves the list before it is destroyed, so the list holds no pointer to a destroyed
    // node at any step.
    while (!list.isEmpty())
        list.takeLast()->destroy();
}

// The first direct child of that name and type; templates keep their name and sit before the
// copies made from them.
template <typename T> T* firstChild(const Node* parent, const QString& name) {
    // The first child with the name decides: if it has another type the result is null, and later
    // children are not tried.
    for (Node* c : parent->children())
        if (c->name() == name)
            return qobject_cast<T*>(c);
    return nullptr;
}

template <typename T> QList<Node*> asNodes(const QList<T*>& list) {
    QList<Node*> out;
    out.reserve(list.size());
    for (T* n : list)
        out << n;
    return out;
}

void fitPolyline(PolylineNode* line, qreal w) {
    if (line)
        line->setSize({w, w});
}
} // namespace

// ---- shared geometry

namespace Diagram {

// The centre (0.5, 0.5) lands on the origin. With w = 200, the point (1, 0.25) becomes (100, -50).
QPointF toLocal(QPointF p, qreal w) {
    return {(p.x() - 0.5) * w, (p.y() - 0.5) * w};
}

QList<QPointF> points(const StrokeLine& stroke) {
    return QList<QPointF>(stroke.points.begin(), stroke.points.end());
}

double length(const QList<QPointF>& pts) {
    double sum = 0;
    for (qsizetype k = 1; k < pts.size(); ++k)
        sum += std::hypot(pts[k].x() - pts[k - 1].x(), pts[k].y() - pts[k - 1].y());
    return sum;
}

// atan2 measures from the x axis, while the picture points up when unturned, hence the 90 degrees
// taken off. A segment to the left gives 180 - 90 = 90.
double headingDegrees(QPointF a, QPointF b) {
    return std::atan2(b.y() - a.y(), b.x() - a.x()) * 180.0 / M_PI - 90.0;
}

double markerSeconds(double unitLength) {
    return std::max(2.0 * unitLength, 1.0);
}

Sequence* loopAlongPath(QObject* owner, ImageNode* image, const QList<QPointF>& path,
                        double seconds) {
    // Distance from the start to every point, so that the marker's speed is even along the path.
    QList<double> along{0.0};
    for (qsizetype k = 1; k < path.size(); ++k)
        along << along.last() +
                     std::hypot(path[k].x() - path[k - 1].x(), path[k].y() - path[k - 1].y());
    const double total = along.last();
    // The sequence belongs to the owner and may outlive the image; the guarded pointer turns null
    // then, and place does nothing.
    QPointer<ImageNode> target(image);
    auto place = [target, path, along, total](double u) {
        if (!target || path.isEmpty())
            return;
        const double d = std::clamp(u, 0.0, 1.0) * total;
        qsizetype k = 1;
        // Stops at the last point at the latest, so that rounding in d cannot push k past the end
        // of the path.
        while (k < path.size() - 1 && along[k] < d)
            ++k;
        // A path of one point has no along[1] to read, and one of zero length has no direction to
        // move in; both put the image on the first point.
        if (path.size() == 1 || total <= 0) {
            target->setAnchoredPosition(path[0]);
            return;
        }
        const double span = along[k] - along[k - 1];
        const double f = span > 0 ? (d - along[k - 1]) / span : 0.0;
        target->setAnchoredPosition(path[k - 1] + (path[k] - path[k - 1]) * f);
    };
    auto* s = new Sequence(owner);
    // The progress starts from 0 on every pass.
    s->append([] { return 0.0; }, place, 1.0, seconds, QEasingCurve::InOutQuad).setLoops(-1).play();
    return s;
}

} // namespace Diagram

// ---- Moji

Moji::Moji(const QString& name, Node* parent) : Node(name, parent) {
    // The size is set before layoutChanged is connected, so the new template has to be fitted by
    // hand further down.
    setSize({DefaultWidgetSize, DefaultWidgetSize});
    auto* t = new PolylineNode(Diagram::LineTemplateName, this);
    t->setColor(QColor(0x33, 0x33, 0x33));
    t->hide();
    connect(this, &Node::layoutChanged, this,
            [this] { fitPolyline(LineTemplate(), size().width()); });
    fitPolyline(t, size().width());
    Draw(); // nothing to draw until a pattern is given
}

// Makes no template and draws nothing; it only connects the resize handler. LineTemplate() may
// still be null when that runs, which fitPolyline accepts.
Moji::Moji(Bare) {
    connect(this, &Node::layoutChanged, this,
            [this] { fitPolyline(LineTemplate(), size().width()); });
}

// The other node must be a Moji, since the cast is unchecked. Only the pointer to the pattern is
// copied: both widgets then refer to one pattern, which has to outlive their drawing.
void Moji::copyFrom(const Node& other) {
    Node::copyFrom(other);
    _gesturePattern = static_cast<const Moji&>(other)._gesturePattern;
}

void Moji::cloned() {
    // The list has to point at this widget's own children, so it is rebuilt from them. Strokes
    // keep the template's name here; the template is the first child of that name, and the others
    // are strokes.
    _strokes.clear();
    const PolylineNode* t = LineTemplate();
    for (Node* c : children())
        if (c != t && c->name() == Diagram::LineTemplateName)
            if (auto* p = qobject_cast<PolylineNode*>(c))
                _strokes << p;
}

PolylineNode* Moji::LineTemplate() const {
    return firstChild<PolylineNode>(this, Diagram::LineTemplateName);
}

QList<PolylineNode*> Moji::strokes() const {
    return _strokes;
}

QList<Node*> Moji::lines() const {
    return asNodes(strokes());
}

// The colour is kept on the template alone. Without a template this returns an invalid colour, and
// the setter does nothing.
QColor Moji::lineColor() const {
    const PolylineNode* t = LineTemplate();
    return t ? t->color() : QColor();
}

void Moji::setLineColor(const QColor& c) {
    if (PolylineNode* t = LineTemplate(); t && t->color() != c) {
        t->setColor(c);
        emit drawn();
    }
}

void Moji::setGesturePattern(const StrokePattern* pattern) {
    // Compares pointers, so passing the same pattern again does not redraw, even if its contents
    // have changed.
    if (pattern == _gesturePattern)
        return;
    _gesturePattern = pattern;
    Draw();
}

void Moji::ClearStrokes() {
    if (_strokes.isEmpty())
        return;
    // destroyAll empties the list before the signal goes out, so a listener that asks for lines()
    // gets none of the destroyed ones.
    destroyAll(_strokes);
    emit drawn(); // views let go of the destroyed lines at once
}

void Moji::Draw() {
    PolylineNode* t = LineTemplate();
    if (!_gesturePattern || !t)
        return;
    ClearStrokes();
    // The template is visible only while it is being copied. The copies are not shown one by one,
    // so they rely on this state.
    t->show();
    _strokes = {};
    for (const StrokeLine& s : _gesturePattern->strokes) {
        auto* line = static_cast<PolylineNode*>(t->cloneUnder(this));
        line->setPoints(Diagram::points(s));
        _strokes << line;
    }
    t->hide();
    emit drawn();
}

// ---- GestureThumbnail

GestureThumbnail::GestureThumbnail(const QString& name, Node* parent) : Node(name, parent) {
    setSize({DefaultWidgetSize, DefaultWidgetSize});
    auto* t = new PolylineNode(Diagram::LineTemplateName, this);
    t->setColor(QColor(0x33, 0x33, 0x33));
    t->hide();
    connect(this, &Node::layoutChanged, this,
            [this] { fitPolyline(LineTemplate(), size().width()); });
    fitPolyline(t, size().width());
}

GestureThumbnail::GestureThumbnail(Bare) {
    connect(this, &Node::layoutChanged, this,
            [this] { fitPolyline(LineTemplate(), size().width()); });
}

void GestureThumbnail::copyFrom(const Node& other) {
    Node::copyFrom(other);
    _gesturePattern = static_cast<const GestureThumbnail&>(other)._gesturePattern;
}

// Finds the lines by the "Stroke" prefix that Redraw gives them; a change to that name has to be
// made in both places. The template's name does not match, so it stays out of the list.
void GestureThumbnail::cloned() {
    _renderlines.clear();
    for (Node* c : children())
        if (c->name().startsWith(QLatin1String("Stroke")))
            if (auto* p = qobject_cast<PolylineNode*>(c))
                _renderlines << p;
}

PolylineNode* GestureThumbnail::LineTemplate() const {
    return firstChild<PolylineNode>(this, Diagram::LineTemplateName);
}

QList<Node*> GestureThumbnail::lines() const {
    return asNodes(_renderlines);
}

// Redraws even for the same pointer, and null leaves the thumbnail empty.
void GestureThumbnail::setGesturePattern(const StrokePattern* pattern) {
    _gesturePattern = pattern;
    Redraw();
}

void GestureThumbnail::ClearLines() {
    if (_renderlines.isEmpty())
        return;
    destroyAll(_renderlines);
    emit drawn();
}

// Old lines go first, whether or not there is a new pattern. The final signal is sent even when
// nothing was drawn, so replacing a picture emits drawn twice: once from ClearLines and once at
// the end.
void GestureThumbnail::Redraw() {
    ClearLines();
    PolylineNode* t = LineTemplate();
    if (_gesturePattern && t) {
        t->show();
        for (size_t i = 0; i < _gesturePattern->strokes.size(); ++i) {
            auto* line = static_cast<PolylineNode*>(t->cloneUnder(this));
            line->setName(QStringLiteral("Stroke%1").arg(i));
            line->setPoints(Diagram::points(_gesturePattern->strokes[i]));
            _renderlines << line;
        }
        t->hide();
    }
    emit drawn();
}

// ---- stroke-order diagram

SODStroke::SODStroke(const QString& name, Node* parent) : PolylineNode(name, parent) {
    // Both markers are children of the stroke, so a line cloned from a template stroke brings its
    // own pair, hidden until ShowDirection.
    auto* arrow = new ImageNode(QStringLiteral("ArrowHeadImage"), this);
    arrow->setPicture(Diagram::ArrowHeadPicture);
    arrow->setColor(QColor(0x5A, 0x4A, 0x3A));
    arrow->hide();
    auto* circle = new ImageNode(QStringLiteral("CircleImage"), this);
    circle->setPicture(Diagram::DotPicture);
    circle->setColor(QColor(0x5A, 0x4A, 0x3A));
    circle->hide();
}

ImageNode* SODStroke::ArrowHeadImage() const {
    return firstChild<ImageNode>(this, QStringLiteral("ArrowHeadImage"));
}
ImageNode* SODStroke::CircleImage() const {
    return firstChild<ImageNode>(this, QStringLiteral("CircleImage"));
}

// Puts the circle on the first point and the arrow head on the last, turned along the final
// segment only. If that segment runs from (0.5, 0.8) to (0.5, 0.2), the heading is -90 - 90 =
// -180, straight down. Points and size must be set beforehand, since both positions are worked out
// from them once.
void SODStroke::ShowDirection() {
    ImageNode* arrow = ArrowHeadImage();
    ImageNode* circle = CircleImage();
    const QList<QPointF> p = points();
    if (!arrow || !circle || p.isEmpty())
        return;
    const qreal w = size().width();
    arrow->show();
    circle->show();
    circle->setAnchoredPosition(Diagram::toLocal(p.first(), w));
    arrow->setAnchoredPosition(Diagram::toLocal(p.last(), w));
    // A stroke of one point has no direction; content guarantees two.
    arrow->setRotation(p.size() >= 2 ? Diagram::headingDegrees(p[p.size() - 2], p.last()) : 0.0);
}

SODPart::SODPart(const QString& name, Node* parent) : Node(name, parent) {
    setSize({DefaultWidgetSize, DefaultWidgetSize});
    new LabelNode(QStringLiteral("StrokeNumLabel"), this);
    auto* t = new SODStroke(Diagram::LineTemplateName, this);
    t->hide();
    connect(this, &Node::layoutChanged, this, &SODPart::fitTemplate);
    fitTemplate();
}

SODPart::SODPart(Bare) {
    connect(this, &Node::layoutChanged, this, &SODPart::fitTemplate);
}

// Panels are clones of a template panel, so colours set on that template reach them through here.
void SODPart::copyFrom(const Node& other) {
    Node::copyFrom(other);
    auto& o = static_cast<const SODPart&>(other);
    PrevStrokeColor = o.PrevStrokeColor;
    CurStrokeColor = o.CurStrokeColor;
}

// Sizes the template's markers from the panel's width: at 150 the circle is 19.5 and the arrow
// head 24. Once Show has destroyed the template, a resize finds none and changes nothing.
void SODPart::fitTemplate() {
    SODStroke* t = LineTemplate();
    if (!t)
        return;
    const qreal w = size().width();
    fitPolyline(t, w);
    if (ImageNode* c = t->CircleImage())
        c->setSize({w * CircleScale, w * CircleScale});
    if (ImageNode* a = t->ArrowHeadImage())
        a->setSize({w * ArrowHeadScale, w * ArrowHeadScale});
}

LabelNode* SODPart::StrokeNumLabel() const {
    return firstChild<LabelNode>(this, QStringLiteral("StrokeNumLabel"));
}
SODStroke* SODPart::LineTemplate() const {
    return firstChild<SODStroke>(this, Diagram::LineTemplateName);
}

// Goes by type and name instead of a stored list, so it needs no rebuilding after a copy.
QList<Node*> SODPart::lines() const {
    QList<Node*> out;
    for (Node* c : children())
        if (qobject_cast<SODStroke*>(c) && c->name() != Diagram::LineTemplateName)
            out << c;
    return out;
}

// strokeNum counts from 0 and the label from 1. The label is set before the checks, so it changes
// even when the number is out of range. Show uses up the template: a second call on the same panel
// would only change the label.
void SODPart::Show(const StrokePattern* gp, int strokeNum) {
    if (LabelNode* label = StrokeNumLabel())
        label->setText(QString::number(strokeNum + 1));
    SODStroke* t = LineTemplate();
    if (!t || !gp || strokeNum < 0 || strokeNum >= int(gp->strokes.size()))
        return;
    t->show();
    // Draws the strokes up to and including strokeNum. For strokeNum 2 that is three lines: 0 and
    // 1 in the earlier-stroke colour, and 2 in the current colour with its markers.
    for (int i = 0; i <= strokeNum; ++i) {
        auto* line = static_cast<SODStroke*>(t->cloneUnder(this));
        line->setName(QStringLiteral("Stroke%1").arg(i));
        line->setPoints(Diagram::points(gp->strokes[size_t(i)]));
        if (i == strokeNum) {
            // Comes after setPoints, because the markers are placed from the line's points.
            line->ShowDirection();
            line->setColor(CurStrokeColor);
        } else {
            line->setColor(PrevStrokeColor);
        }
    }
    // Each panel is a fresh copy and draws once.
    t->destroy();
    emit drawn();
}

StrokeDiagram::StrokeDiagram(const QString& name, Node* parent) : Node(name, parent) {
    auto* t = new SODPart(QStringLiteral("SODPartTemplate"), this);
    // Panels start at 200 * 0.75 = 150 wide, and the diagram itself takes the size of one panel.
    t->setSize({DefaultWidgetSize * 0.75, DefaultWidgetSize * 0.75});
    t->hide();
    setSize(t->size());
}

// Collects the copied panels in child order, leaving out the template, which has the same type and
// is told apart by name.
void StrokeDiagram::cloned() {
    _parts.clear();
    for (Node* c : children())
        if (auto* p = qobject_cast<SODPart*>(c); p && c->name() != QLatin1String("SODPartTemplate"))
            _parts << p;
}

SODPart* StrokeDiagram::SODPartTemplate() const {
    return firstChild<SODPart>(this, QStringLiteral("SODPartTemplate"));
}

QList<Node*> StrokeDiagram::parts() const {
    return asNodes(_parts);
}

qreal StrokeDiagram::panelSize() const {
    const SODPart* t = SODPartTemplate();
    return t ? t->size().width() : 0;
}

// Changes the template only, so panels already shown keep their width until the next Show. The two
// colour setters below work the same way.
void StrokeDiagram::setPanelSize(qreal w) {
    SODPart* t = SODPartTemplate();
    if (!t || t->size().width() == w)
        return;
    t->setSize({w, w});
    emit drawn();
}

QColor StrokeDiagram::prevStrokeColor() const {
    const SODPart* t = SODPartTemplate();
    return t ? t->PrevStrokeColor : QColor();
}

void StrokeDiagram::setPrevStrokeColor(const QColor& c) {
    if (SODPart* t = SODPartTemplate()) {
        t->PrevStrokeColor = c;
        emit drawn();
    }
}

QColor StrokeDiagram::curStrokeColor() const {
    const SODPart* t = SODPartTemplate();
    return t ? t->CurStrokeColor : QColor();
}

void StrokeDiagram::setCurStrokeColor(const QColor& c) {
    if (SODPart* t = SODPartTemplate()) {
        t->CurStrokeColor = c;
        emit drawn();
    }
}

void StrokeDiagram::ClearParts() {
    if (_parts.isEmpty())
        return;
    destroyAll(_parts);
    emit drawn();
}

// Makes one panel per stroke, and panel i draws strokes 0 to i: a character of three strokes gives
// three panels with 1 + 2 + 3 = 6 lines.
void StrokeDiagram::Show(const StrokePattern* gesturePattern) {
    ClearParts();
    SODPart* t = SODPartTemplate();
    if (t && gesturePattern) {
        t->show();
        for (int i = 0; i < int(gesturePattern->strokes.size()); ++i) {
            auto* part = static_cast<SODPart*>(t->cloneUnder(this));
            part->setName(QStringLiteral("Diagram%1").arg(i));
            // Works on the panel's own copy of the line template, which the panel destroys
            // afterwards; the one inside the template panel stays for later clones.
            part->Show(gesturePattern, i);
            const qreal x0 = part->anchoredPosition().x();
            const qreal w = part->size().width();
            // Panels stand side by side from the position they were cloned at: with a width of
            // 150, panel 2 sits 300 to the right of x0.
            part->setAnchoredPosition({x0 + w * i, 0});
            _parts << part;
        }
        t->hide();
    }
    emit drawn();
}

// ---- primitive diagram

PrimsDiagram::PrimsDiagram(const QString& name, Node* parent) : Node(name, parent) {
    setSize({DefaultWidgetSize, DefaultWidgetSize});
    auto* t = new PolylineNode(Diagram::LineTemplateName, this);
    t->hide();
    auto* dir = new ImageNode(QStringLiteral("DirectionImage"), this);
    dir->setPicture(Diagram::DotPicture);
    dir->setColor(QColor(0x33, 0x33, 0x33));
    dir->hide();
    auto* start = new ImageNode(QStringLiteral("StartpointImage"), this);
    start->setPicture(Diagram::DotPicture);
    start->hide();
    connect(this, &Node::layoutChanged, this, &PrimsDiagram::fitTemplate);
    fitTemplate();
}

PrimsDiagram::PrimsDiagram(Bare) {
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
    // Iterates over a copy of the child list, because destroying a child changes the list itself.
    const auto kids = children();
    for (Node* c : kids)
        if (c != t && qobject_cast<PolylineNode*>(c))
            c->destroy();
    // The copied marker may be visible, but the sequence that moves it belongs to the source
    // widget.
    if (ImageNode* d = DirectionImage())
        d->hide();
}

void PrimsDiagram::fitTemplate() {
    const qreal w = size().width();
    fitPolyline(LineTemplate(), w);
    if (ImageNode* d = DirectionImage())
        d->setSize({w * CircleScale, w * CircleScale});
}

PolylineNode* PrimsDiagram::LineTemplate() const {
    return firstChild<PolylineNode>(this, Diagram::LineTemplateName);
}
ImageNode* PrimsDiagram::DirectionImage() const {
    return firstChild<ImageNode>(this, QStringLiteral("DirectionImage"));
}
ImageNode* PrimsDiagram::StartpointImage() const {
    return firstChild<ImageNode>(this, QStringLiteral("StartpointImage"));
}

QList<Node*> PrimsDiagram::lines() const {
    QList<Node*> out = asNodes(_greyLines);
    // Segments in creation order, which is the order they are drawn in.
    QList<Node*> segments;
    for (const Stroke& s : _strokes)
        for (PolylineNode* p : s.Substrokes)
            segments << p;
    // _strokes groups segments by stroke, while Init creates them in the order of primStrokes. If
    // a segment of stroke 1 came before one of stroke 0, the grouping would reverse them; the
    // sibling index restores the order.
    std::sort(segments.begin(), segments.end(),
              [](Node* a, Node* b) { return a->siblingIndex() < b->siblingIndex(); });
    return out + segments;
}

void PrimsDiagram::setNonPrimStrokeColor(const QColor& c) {
    NonPrimStrokeColor = c;
    emit drawn();
}

void PrimsDiagram::Start() {
    if (InitCharData)
        Init(InitCharData);
}

void PrimsDiagram::ClearLines() {
    // The flag is set by the first Init that has a template and a pattern; until then there is
    // nothing to destroy and no signal is sent.
    if (!m_hasStrokeList)
        return;
    destroyAll(_greyLines);
    for (auto s = _strokes.rbegin(); s != _strokes.rend(); ++s)
        destroyAll(s->Substrokes);
    _strokes.clear();
    emit drawn();
}

// Draws every stroke in grey first, then the coloured segments as later siblings, so that they lie
// over the grey lines. A null character or one without a pattern just clears the diagram.
void PrimsDiagram::Init(const CharacterData* charData) {
    ClearLines();
    PolylineNode* t = LineTemplate();
    const StrokePattern* pattern = charData ? charData->gesturePattern : nullptr;
    if (!t || !pattern) {
        emit drawn();
        return;
    }
    t->show();
    _strokes = {};
    _greyLines = {};
    m_hasStrokeList = true;
    for (const StrokeLine& s : pattern->strokes) {
        auto* line = static_cast<PolylineNode*>(t->cloneUnder(this));
        line->setPoints(Diagram::points(s));
        line->setColor(NonPrimStrokeColor);
        _greyLines << line;
        // One entry per stroke, even if it gets no segments, so that a strokeIndex can index
        // _strokes directly.
        _strokes.push_back({});
    }
    for (const PrimStroke& ps : charData->primStrokes) {
        // Tested before the points are read, as the index selects the stroke. A bad entry is
        // logged and skipped, and the remaining ones are still drawn.
        if (ps.strokeIndex < 0 || ps.strokeIndex >= int(pattern->strokes.size())) {
            qCWarning(lcApp).noquote()
                << "PrimStroke out of range:" << charData->assetPath << ps.strokeIndex;
            continue;
        }
        const auto& pts = pattern->strokes[size_t(ps.strokeIndex)].points;
        if (ps.startPoint < 0 || ps.startPoint > ps.endPoint || ps.endPoint >= int(pts.size())) {
            qCWarning(lcApp).noquote() << "PrimStroke out of range:" << charData->assetPath
                                       << ps.startPoint << ps.endPoint;
            continue;
        }
        auto* seg = static_cast<PolylineNode*>(t->cloneUnder(this));
        // endPoint is included, hence the + 1 on the end iterator: start 2 and end 5 take the four
        // points 2, 3, 4 and 5. Equal values pass the check and give one point, so a segment is
        // not empty.
        seg->setPoints(QList<QPointF>(pts.begin() + ps.startPoint, pts.begin() + ps.endPoint + 1));
        seg->setColor(ps.color);
        _strokes[size_t(ps.strokeIndex)].Substrokes << seg;
    }
    t->hide();
    emit drawn();
}

// Fades the coloured segments of one stroke and leaves its grey line as it is. An index outside
// the list is ignored, and alpha is held between 0 and 1.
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
    // One marker serves the whole diagram. While it runs, a call for another stroke is ignored
    // too; HideDirection has to come first to switch strokes.
    if (_directionAnim && _directionAnim->state() == QAbstractAnimation::Running)
        return;
    ImageNode* image = DirectionImage();
    // A stroke without segments has no path to follow: the marker stays hidden.
    if (!image || strokeIndex < 0 || strokeIndex >= int(_strokes.size()) ||
        _strokes[size_t(strokeIndex)].Substrokes.isEmpty())
        return;
    image->show();
    // Last among the siblings, so that the marker is drawn over the lines.
    image->setSiblingIndex(int(children().size()) - 1);
    const qreal w = size().width();
    QList<QPointF> path;
    double unitLength = 0;
    // Joins the segments into one path in local coordinates but adds up their lengths in unit
    // coordinates, which markerSeconds expects. Lengths of 0.4 and 0.5 give 0.9, so a pass takes
    // 1.8 s at any widget size. A gap between two segments is part of the path but adds no time.
    for (const PolylineNode* seg : _strokes[size_t(strokeIndex)].Substrokes) {
        const QList<QPointF> pts = seg->points();
        unitLength += Diagram::length(pts);
        for (const QPointF& p : pts)
            path << Diagram::toLocal(p, w);
    }
    image->setAnchoredPosition(path.first());
    _directionAnim = Diagram::loopAlongPath(this, image, path, Diagram::markerSeconds(unitLength));
}

// The stroke index is not used, as there is only one marker. Clearing the pointer lets the next
// ShowDirection start a new sequence.
void PrimsDiagram::HideDirection(int) {
    if (_directionAnim)
        _directionAnim->kill();
    _directionAnim = nullptr;
    if (ImageNode* image = DirectionImage())
        image->hide();
}

// ---- guide stroke marker

ReferenceStroke::ReferenceStroke(const QString& name, Node* parent) : PolylineNode(name, parent) {
    auto* circle = new ImageNode(QStringLiteral("CircleImage"), this);
    circle->setPicture(Diagram::DotPicture);
    circle->hide();
}

ImageNode* ReferenceStroke::CircleImage() const {
    return firstChild<ImageNode>(this, QStringLiteral("CircleImage"));
}

bool ReferenceStroke::isAnimating() const {
    return _sequence && _sequence->state() == QAbstractAnimation::Running;
}

// Starts the marker's loop unless it is already running, so repeated calls do not stack sequences.
// The path is worked out from the width at this call, while the time comes from the unit-square
// points and does not depend on the size.
void ReferenceStroke::ShowDirection() {
    if (isAnimating())
        return;
    ImageNode* circle = CircleImage();
    const QList<QPointF> p = points();
    if (!circle || p.isEmpty())
        return;
    circle->show();
    const qreal w = size().width();
    QList<QPointF> path;
    for (const QPointF& q : p)
        path << Diagram::toLocal(q, w);
    // Puts the marker on the start at once, without waiting for the sequence's first step.
    circle->setAnchoredPosition(path.first());
    _sequence =
        Diagram::loopAlongPath(this, circle, path, Diagram::markerSeconds(Diagram::length(p)));
}

// Does nothing unless ShowDirection has started a sequence, so it can be called repeatedly.
void ReferenceStroke::HideDirection() {
    if (!_sequence)
        return;
    _sequence->kill();
    _sequence = nullptr;
    if (ImageNode* circle = CircleImage())
        circle->hide();
}

} // namespace sseugi
