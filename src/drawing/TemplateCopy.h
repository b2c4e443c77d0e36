#pragma once

#include "platform/Node.h"

#include <QList>
#include <QString>

namespace sseugi {

// The diagrams and the drawing surface draw with copies of hidden template children, and every one
// of them takes the same few steps with those copies; they are written here once.

// Tag of the constructor a copy starts from. It makes no children, since cloneUnder() copies the
// original's children into it.
struct BareCopy {};

// For the protected part of a node class whose ordinary constructor makes its own children: the
// bare constructor (which the class defines) and the makeEmpty() that cloneUnder() starts from.
#define SSEUGI_COPIED_FROM_BARE(Class)                                                             \
    explicit Class(BareCopy);                                                                      \
    Node* makeEmpty() const override {                                                             \
        return new Class(BareCopy{});                                                              \
    }

// A copy of a template as the last child of parent, shown. The template keeps its own flag, so a
// hidden template is never seen.
template <typename T> T* showCopyOf(const T& tmpl, Node* parent) {
    // cloneUnder() starts from the template's own type, which is T or derives from it.
    auto* copy = static_cast<T*>(tmpl.cloneUnder(parent));
    copy->show();
    return copy;
}

// The first direct child of that name and type; templates keep their name and sit before the
// copies made from them.
template <typename T> T* firstChild(const Node* parent, const QString& name) {
    for (Node* c : parent->children())
        if (c->name() == name)
            return qobject_cast<T*>(c);
    return nullptr;
}

// Destroys the copies last first and empties the list.
template <typename T> void destroyAll(QList<T*>& copies) {
    while (!copies.isEmpty())
        copies.takeLast()->destroy();
}

// The copies as QML reads them.
template <typename T> QList<Node*> asNodes(const QList<T*>& copies) {
    QList<Node*> out;
    out.reserve(copies.size());
    for (T* n : copies)
        out << n;
    return out;
}

} // namespace sseugi
