/*
 * Keeps a hidden line template under a square node and draws a stroke pattern by copying that
 * template once per stroke. Each layout change refits the template to the node's width, and lines
 * copied afterwards start from that fitted state.
 */
#include "drawing/PatternLines.h"

#include "core/Content.h"
#include "drawing/Diagram.h"

namespace sseugi {

PatternLines::PatternLines(const QString& name, Node* parent) : Node(name, parent) {
    setSize({Diagram::DefaultSize, Diagram::DefaultSize});
    auto* t = new PolylineNode(Diagram::LineTemplateName, this);
    t->setColor(QColor(0x33, 0x33, 0x33));
    t->hide();
    connect(this, &Node::layoutChanged, this,
            [this] { Diagram::fitLine(LineTemplate(), size().width()); });
    Diagram::fitLine(t, size().width());
}

// Creates no template, unlike the other constructor. The handler therefore looks the template up
// by name on each layout change and holds no pointer to it.
PatternLines::PatternLines(BareCopy) {
    connect(this, &Node::layoutChanged, this,
            [this] { Diagram::fitLine(LineTemplate(), size().width()); });
}

void PatternLines::copyFrom(const Node& other) {
    Node::copyFrom(other);
    // Only the pointer is copied, so both nodes refer to one pattern object.
    _gesturePattern = static_cast<const PatternLines&>(other)._gesturePattern;
}

PolylineNode* PatternLines::LineTemplate() const {
    return firstChild<PolylineNode>(this, Diagram::LineTemplateName);
}

bool PatternLines::destroyLines(QList<PolylineNode*>& lines) {
    if (lines.isEmpty())
        return false;
    destroyAll(lines);
    return true;
}

void PatternLines::copyStrokes(QList<PolylineNode*>& into, const QString& namePrefix) {
    const PolylineNode& t = *LineTemplate();
    for (size_t i = 0; i < _gesturePattern->strokes.size(); ++i) {
        PolylineNode* line = showCopyOf(t, this);
        if (!namePrefix.isEmpty())
            line->setName(namePrefix + QString::number(i));
        // With the prefix "Stroke", stroke 0 becomes "Stroke0" and stroke 1 "Stroke1".
        line->setPoints(toQPoints(_gesturePattern->strokes[i]));
        into << line;
    }
}

} // namespace sseugi
