/*
 * Draws a pattern's strokes as polylines and skips the work when the same pointer is assigned
 * again, so a pattern changed in place needs a direct call to Draw.
 */
#include "drawing/Moji.h"

#include "drawing/Diagram.h"

namespace sseugi {

Moji::Moji(const QString& name, Node* parent) : PatternLines(name, parent) {
    Draw(); // nothing to draw until a pattern is given
}

Moji::Moji(BareCopy tag) : PatternLines(tag) {}

void Moji::cloned() {
    const PolylineNode* t = LineTemplate();
    // Strokes share the template's name, so only the address comparison keeps the template itself
    // out of the list.
    _strokes = polylineChildren(
        [t](const PolylineNode& p) { return &p != t && p.name() == Diagram::LineTemplateName; });
}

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
    if (pattern == _gesturePattern)
        return;
    _gesturePattern = pattern;
    Draw();
}

void Moji::ClearStrokes() {
    if (destroyLines(_strokes))
        emit drawn(); // views let go of the destroyed lines at once
}

void Moji::Draw() {
    // Returning before the clear means that assigning null leaves earlier strokes on show.
    if (!_gesturePattern || !LineTemplate())
        return;
    ClearStrokes();
    _strokes = {};
    copyStrokes(_strokes);
    emit drawn();
}

} // namespace sseugi
