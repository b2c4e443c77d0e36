/*
 * Keeps a tree of named nodes, with label and image variants. A parent holds each child twice, in
 * its own ordered list and through QObject parenting, and setParentNode changes both together.
 * Setters return early on an unchanged value; otherwise they store it and then emit, so listeners
 * read the new state. Copying goes through virtual hooks that write the fields directly, without
 * signals.
 */
#include "platform/Node.h"

#include "platform/RichText.h"

namespace sseugi {

// With a parent given, childrenChanged goes out before a derived constructor has run, so a
// listener sees a plain Node at that moment.
Node::Node(const QString& name, Node* parent) : m_name(name) {
    if (parent)
        setParentNode(parent);
}

Node::~Node() {
    // Children are owned through QObject parenting; detach from the parent's list first so that it
    // never holds a dangling pointer.
    if (m_parent) {
        m_parent->m_children.removeOne(this);
        emit m_parent->childrenChanged();
    }
    // The children are deleted from a copy of the list, each with m_parent cleared first, so that
    // a child's destructor does not reach back into this node while it is being destroyed.
    const auto kids = m_children;
    m_children.clear();
    for (Node* c : kids) {
        c->m_parent = nullptr;
        delete c;
    }
}

void Node::setName(const QString& name) {
    if (name == m_name)
        return;
    m_name = name;
    emit nameChanged();
}

void Node::setActive(bool active) {
    if (active == m_active)
        return;
    m_active = active;
    emit activeChanged();
}

// Joining a new parent puts the node last; naming the present parent again keeps its position. A
// null parent leaves the node without an owner, so the caller must then delete it.
void Node::setParentNode(Node* parent) {
    if (parent == m_parent)
        return;
    if (m_parent) {
        m_parent->m_children.removeOne(this);
        emit m_parent->childrenChanged();
    }
    m_parent = parent;
    setParent(parent);
    if (parent) {
        parent->m_children.append(this);
        emit parent->childrenChanged();
    }
}

// A node without a parent reports 0, the same as a first child.
int Node::siblingIndex() const {
    return m_parent ? int(m_parent->m_children.indexOf(this)) : 0;
}

void Node::setSiblingIndex(int index) {
    if (!m_parent)
        return;
    auto& list = m_parent->m_children;
    const int from = int(list.indexOf(this));
    // The list holds at least this node, so the upper bound is never below 0. Among three
    // children, 5 becomes 2 and -1 becomes 0; moving the first of a, b, c to 2 gives b, c, a.
    index = std::clamp(index, 0, int(list.size()) - 1);
    if (from == index)
        return;
    list.move(from, index);
    emit m_parent->childrenChanged();
}

// Looks at direct children only; among equal names the first in sibling order wins.
Node* Node::child(const QString& name) const {
    for (Node* c : m_children)
        if (c->m_name == name)
            return c;
    return nullptr;
}

// Searches depth first: a match deep under the first child is found before a second child of that
// name.
Node* Node::findDescendant(const QString& name) const {
    for (Node* c : m_children) {
        if (c->m_name == name)
            return c;
        if (Node* d = c->findDescendant(name))
            return d;
    }
    return nullptr;
}

// Children are cloned in order, so the copy keeps their sibling order. The copy joins its parent
// last, so listeners there meet a complete subtree, and cloning a node under itself does not grow
// the list being walked. With a null parent the caller owns the copy.
Node* Node::cloneUnder(Node* parent) const {
    Node* copy = makeEmpty();
    copy->copyFrom(*this);
    for (const Node* c : m_children)
        c->cloneUnder(copy);
    copy->cloned();
    copy->setParentNode(parent);
    return copy;
}

void Node::destroy() {
    delete this;
}

// Name, flags and layout only: parent and children are left to cloneUnder, and signal connections
// are not copied. An override must call its base version to keep these fields.
void Node::copyFrom(const Node& o) {
    m_name = o.m_name;
    m_active = o.m_active;
    m_interactable = o.m_interactable;
    m_anchoredPosition = o.m_anchoredPosition;
    m_size = o.m_size;
    m_scaleX = o.m_scaleX;
    m_rotation = o.m_rotation;
    m_anchorMin = o.m_anchorMin;
    m_anchorMax = o.m_anchorMax;
}

void Node::setAnchoredPosition(QPointF p) {
    if (p == m_anchoredPosition)
        return;
    m_anchoredPosition = p;
    emit layoutChanged();
}
void Node::setSize(QSizeF s) {
    if (s == m_size)
        return;
    m_size = s;
    emit layoutChanged();
}
void Node::setScaleX(qreal s) {
    if (s == m_scaleX)
        return;
    m_scaleX = s;
    emit layoutChanged();
}
void Node::setRotation(qreal r) {
    if (r == m_rotation)
        return;
    m_rotation = r;
    emit layoutChanged();
}
void Node::setAnchorMin(QPointF a) {
    if (a == m_anchorMin)
        return;
    m_anchorMin = a;
    emit layoutChanged();
}
void Node::setAnchorMax(QPointF a) {
    if (a == m_anchorMax)
        return;
    m_anchorMax = a;
    emit layoutChanged();
}
void Node::setInteractable(bool on) {
    if (on == m_interactable)
        return;
    m_interactable = on;
    emit interactableChanged();
}

void LabelNode::setText(const QString& text) {
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged();
}
QString LabelNode::displayText() const {
    return RichText::toReadableQt(m_text);
}
QColor LabelNode::shownColor() const {
    return RichText::readable(m_color);
}
QString LabelNode::plainText() const {
    return RichText::toPlain(m_text);
}
void LabelNode::setColor(const QColor& c) {
    if (c == m_color)
        return;
    m_color = c;
    emit colorChanged();
}
// Shares colorChanged, the notify signal declared for the bold property.
void LabelNode::setBold(bool b) {
    if (b == m_bold)
        return;
    m_bold = b;
    emit colorChanged();
}
void LabelNode::copyFrom(const Node& other) {
    Node::copyFrom(other);
    // The cast relies on cloneUnder, which passes the same node whose makeEmpty built this copy.
    auto& o = static_cast<const LabelNode&>(other);
    m_text = o.m_text;
    m_color = o.m_color;
    m_bold = o.m_bold;
}

void ImageNode::setPicture(const QString& p) {
    if (p == m_picture)
        return;
    m_picture = p;
    emit pictureChanged();
}
void ImageNode::setColor(const QColor& c) {
    if (c == m_color)
        return;
    m_color = c;
    emit colorChanged();
}
// Only the alpha changes, clamped to 0 to 1, so 1.4 is stored as 1; setColor then emits only if
// the colour differs.
void ImageNode::setAlpha(qreal a) {
    QColor c = m_color;
    c.setAlphaF(std::clamp(a, 0.0, 1.0));
    setColor(c);
}
void ImageNode::copyFrom(const Node& other) {
    Node::copyFrom(other);
    auto& o = static_cast<const ImageNode&>(other);
    m_picture = o.m_picture;
    m_color = o.m_color;
}

} // namespace sseugi
