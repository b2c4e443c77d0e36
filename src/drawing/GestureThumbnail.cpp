/*
 * Clears the old polylines, then copies the template once per stroke; without a pattern or
 * template the widget ends up blank, and drawn is still emitted.
 */
#include "drawing/GestureThumbnail.h"

namespace sseugi {

namespace {
const QString LinePrefix = QStringLiteral("Stroke");
}

GestureThumbnail::GestureThumbnail(const QString& name, Node* parent)
    : PatternLines(name, parent) {}

GestureThumbnail::GestureThumbnail(BareCopy tag) : PatternLines(tag) {}

void GestureThumbnail::cloned() {
    // The prefix that Redraw gives to copyStrokes is what identifies stroke lines among the
    // children here.
    _renderlines =
        polylineChildren([](const PolylineNode& p) { return p.name().startsWith(LinePrefix); });
}

void GestureThumbnail::setGesturePattern(const StrokePattern* pattern) {
    _gesturePattern = pattern;
    Redraw();
}

void GestureThumbnail::ClearLines() {
    if (destroyLines(_renderlines))
        emit drawn();
}

void GestureThumbnail::Redraw() {
    ClearLines();
    if (_gesturePattern && LineTemplate())
        copyStrokes(_renderlines, LinePrefix);
    emit drawn();
}

} // namespace sseugi
