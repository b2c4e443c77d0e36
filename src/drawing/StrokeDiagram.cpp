/*
 * Draws stroke order as a row of panels, each copied from a hidden template. StrokeDiagram::Show
 * clears the old row, copies the panel template once per stroke and calls SODPart::Show on the
 * copy, which copies its own line template for each stroke up to its number. Templates are found
 * by name, and the same names keep them out of the lists of drawn nodes. Colours and panel size
 * live on the panel template, so a change reaches only panels made by a later Show.
 */
#include "drawing/StrokeDiagram.h"

#include "core/Content.h"
#include "drawing/Diagram.h"

namespace sseugi {

namespace {
const QString ArrowHeadName = QStringLiteral("ArrowHeadImage");
const QString CircleName = QStringLiteral("CircleImage");
const QString NumberName = QStringLiteral("StrokeNumLabel");
const QString PartTemplateName = QStringLiteral("SODPartTemplate");
const QColor MarkerColor(0x5A, 0x4A, 0x3A);
} // namespace

// ---- one stroke of a panel

SODStroke::SODStroke(const QString& name, Node* parent) : PolylineNode(name, parent) {
    auto* arrow = new ImageNode(ArrowHeadName, this);
    arrow->setPicture(Diagram::ArrowHeadPicture);
    arrow->setColor(MarkerColor);
    arrow->hide();
    auto* circle = new ImageNode(CircleName, this);
    circle->setPicture(Diagram::DotPicture);
    circle->setColor(MarkerColor);
    circle->hide();
}

SODStroke::SODStroke(BareCopy) {}

ImageNode* SODStroke::ArrowHeadImage() const {
    return firstChild<ImageNode>(this, ArrowHeadName);
}
ImageNode* SODStroke::CircleImage() const {
    return firstChild<ImageNode>(this, CircleName);
}

// Needs the points set first. With an empty list the markers stay as they are, since first() and
// last() require at least one point.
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

// ---- one panel

SODPart::SODPart(const QString& name, Node* parent) : Node(name, parent) {
    setSize({Diagram::DefaultSize, Diagram::DefaultSize});
    new LabelNode(NumberName, this);
    auto* t = new SODStroke(Diagram::LineTemplateName, this);
    t->hide();
    connect(this, &Node::layoutChanged, this, &SODPart::fitTemplate);
    // The size was set before the connection existed, so the first fit is called directly.
    fitTemplate();
}

// Signal connections do not come along with a copied QObject, so the copy makes its own.
SODPart::SODPart(BareCopy) {
    connect(this, &Node::layoutChanged, this, &SODPart::fitTemplate);
}

// Carries the template's colours into each panel; without it a copy would draw in the default
// colours.
void SODPart::copyFrom(const Node& other) {
    Node::copyFrom(other);
    auto& o = static_cast<const SODPart&>(other);
    PrevStrokeColor = o.PrevStrokeColor;
    CurStrokeColor = o.CurStrokeColor;
}

// Both markers are squares sized as a fraction of the panel's width; the height plays no part.
void SODPart::fitTemplate() {
    SODStroke* t = LineTemplate();
    if (!t)
        return;
    const qreal w = size().width();
    Diagram::fitLine(t, w);
    if (ImageNode* c = t->CircleImage())
        c->setSize({w * Diagram::CircleScale, w * Diagram::CircleScale});
    if (ImageNode* a = t->ArrowHeadImage())
        a->setSize({w * Diagram::ArrowHeadScale, w * Diagram::ArrowHeadScale});
}

LabelNode* SODPart::StrokeNumLabel() const {
    return firstChild<LabelNode>(this, NumberName);
}
SODStroke* SODPart::LineTemplate() const {
    return firstChild<SODStroke>(this, Diagram::LineTemplateName);
}

QList<Node*> SODPart::lines() const {
    QList<Node*> out;
    for (Node* c : children())
        if (qobject_cast<SODStroke*>(c) && c->name() != Diagram::LineTemplateName)
            out << c;
    return out;
}

// strokeNum counts from zero: 2 labels the panel 3 and draws Stroke0, Stroke1 and Stroke2. The
// label is set before the checks, so it changes even when no stroke can be drawn.
void SODPart::Show(const StrokePattern* gp, int strokeNum) {
    if (LabelNode* label = StrokeNumLabel())
        label->setText(QString::number(strokeNum + 1));
    SODStroke* t = LineTemplate();
    if (!t || !gp || strokeNum < 0 || strokeNum >= int(gp->strokes.size()))
        return;
    for (int i = 0; i <= strokeNum; ++i) {
        SODStroke* line = showCopyOf(*t, this);
        line->setName(QStringLiteral("Stroke%1").arg(i));
        // Must come before ShowDirection, which reads these points to place the markers.
        line->setPoints(toQPoints(gp->strokes[size_t(i)]));
        if (i == strokeNum) {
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

// ---- the row of panels

StrokeDiagram::StrokeDiagram(const QString& name, Node* parent) : Node(name, parent) {
    auto* t = new SODPart(PartTemplateName, this);
    t->setSize({Diagram::DefaultSize * 0.75, Diagram::DefaultSize * 0.75});
    t->hide();
    setSize(t->size());
}

StrokeDiagram::StrokeDiagram(BareCopy) {}

// The copy starts with an empty list, so it is rebuilt from the child panels, leaving out the
// template.
void StrokeDiagram::cloned() {
    _parts.clear();
    for (Node* c : children())
        if (auto* p = qobject_cast<SODPart*>(c); p && c->name() != PartTemplateName)
            _parts << p;
}

SODPart* StrokeDiagram::SODPartTemplate() const {
    return firstChild<SODPart>(this, PartTemplateName);
}

qreal StrokeDiagram::panelSize() const {
    const SODPart* t = SODPartTemplate();
    return t ? t->size().width() : 0;
}

void StrokeDiagram::setPanelSize(qreal w) {
    SODPart* t = SODPartTemplate();
    // An unchanged width returns without raising drawn.
    if (!t || t->size().width() == w)
        return;
    t->setSize({w, w});
    emit drawn();
}

QColor StrokeDiagram::prevStrokeColor() const {
    const SODPart* t = SODPartTemplate();
    // Without a template the result is an invalid QColor.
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

// A null pattern just leaves the row empty. When old panels were present, drawn is raised twice:
// for the cleared row and for the new one.
void StrokeDiagram::Show(const StrokePattern* gesturePattern) {
    ClearParts();
    SODPart* t = SODPartTemplate();
    if (t && gesturePattern) {
        for (int i = 0; i < int(gesturePattern->strokes.size()); ++i) {
            SODPart* part = showCopyOf(*t, this);
            part->setName(QStringLiteral("Diagram%1").arg(i));
            part->Show(gesturePattern, i);
            // The copy still has the template's position here, so x0 is the row's start. With x0 =
            // 10 and w = 90, the first three panels land at 10, 100 and 190.
            const qreal x0 = part->anchoredPosition().x();
            const qreal w = part->size().width();
            part->setAnchoredPosition({x0 + w * i, 0});
            _parts << part;
        }
    }
    emit drawn();
}

} // namespace sseugi
