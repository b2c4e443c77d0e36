#pragma once

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QQmlEngine>
#include <QSizeF>
#include <functional>

namespace sseugi {

// A scene object as the controllers see it: a name, an active flag and children. Controllers own
// their nodes and change them; QML lays them out and gives them their look. Copies of a template
// are new children, made by clone().
class Node : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("nodes are made by controllers")
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(QList<sseugi::Node*> children READ children NOTIFY childrenChanged)
    // Layout values: anchored position and size in the screen's design units, plus scale and
    // rotation, so that any node can be tweened.
    Q_PROPERTY(QPointF anchoredPosition READ anchoredPosition WRITE setAnchoredPosition NOTIFY
                   layoutChanged)
    Q_PROPERTY(qreal anchoredX READ anchoredX WRITE setAnchoredX NOTIFY layoutChanged)
    Q_PROPERTY(QSizeF size READ size WRITE setSize NOTIFY layoutChanged)
    Q_PROPERTY(qreal scaleX READ scaleX WRITE setScaleX NOTIFY layoutChanged)
    Q_PROPERTY(qreal rotation READ rotation WRITE setRotation NOTIFY layoutChanged)
    Q_PROPERTY(QPointF anchorMin READ anchorMin WRITE setAnchorMin NOTIFY layoutChanged)
    Q_PROPERTY(QPointF anchorMax READ anchorMax WRITE setAnchorMax NOTIFY layoutChanged)
    Q_PROPERTY(bool interactable READ interactable WRITE setInteractable NOTIFY interactableChanged)

public:
    explicit Node(const QString& name = {}, Node* parent = nullptr);
    ~Node() override;

    QString name() const { return m_name; }
    void setName(const QString& name);
    bool active() const { return m_active; }
    void setActive(bool active);
    void show() { setActive(true); }
    void hide() { setActive(false); }

    Node* parentNode() const { return m_parent; }
    const QList<Node*>& children() const { return m_children; }
    // Moves this node under another parent (or none), at the end of its children.
    void setParentNode(Node* parent);
    // Position among the parent's children.
    int siblingIndex() const;
    void setSiblingIndex(int index);
    Node* child(const QString& name) const;
    Node* findDescendant(const QString& name) const;
    template <typename T> T* childAs(const QString& name) const {
        return qobject_cast<T*>(child(name));
    }

    // A copy of this node and its subtree, as a new last child of parent.
    Node* cloneUnder(Node* parent) const;
    // Destroys the node at once (not deferred): it leaves its parent's children now.
    void destroy();

    QPointF anchoredPosition() const { return m_anchoredPosition; }
    void setAnchoredPosition(QPointF p);
    qreal anchoredX() const { return m_anchoredPosition.x(); }
    void setAnchoredX(qreal x) { setAnchoredPosition({x, m_anchoredPosition.y()}); }
    QSizeF size() const { return m_size; }
    void setSize(QSizeF s);
    qreal scaleX() const { return m_scaleX; }
    void setScaleX(qreal s);
    qreal rotation() const { return m_rotation; }
    void setRotation(qreal degrees);
    QPointF anchorMin() const { return m_anchorMin; }
    void setAnchorMin(QPointF a);
    QPointF anchorMax() const { return m_anchorMax; }
    void setAnchorMax(QPointF a);
    bool interactable() const { return m_interactable; }
    void setInteractable(bool on);

signals:
    void nameChanged();
    void activeChanged();
    void childrenChanged();
    void layoutChanged();
    void interactableChanged();
    // Raised by the view when the node is pressed (buttons).
    void clicked();

public slots:
    void click() { emit clicked(); }

protected:
    virtual Node* makeEmpty() const { return new Node; }
    virtual void copyFrom(const Node& other);
    // Runs on a copy once its whole subtree has been copied, before it joins its parent: a copy
    // takes its own copied children into the lists it keeps of them.
    virtual void cloned() {}

private:
    QString m_name;
    bool m_active = true;
    bool m_interactable = true;
    Node* m_parent = nullptr;
    QList<Node*> m_children;
    QPointF m_anchoredPosition;
    QSizeF m_size;
    qreal m_scaleX = 1;
    qreal m_rotation = 0;
    QPointF m_anchorMin{0, 0};
    QPointF m_anchorMax{1, 1};
};

// A rich-text label: markup as authored (converted for display by RichText) and a colour.
class LabelNode : public sseugi::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("nodes are made by controllers")
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QString displayText READ displayText NOTIFY textChanged)
    // What a screen reader says for the label: the text without its markup.
    Q_PROPERTY(QString plainText READ plainText NOTIFY textChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    // The colour drawn: color, darkened where it would not read on the app's light surfaces.
    Q_PROPERTY(QColor shownColor READ shownColor NOTIFY colorChanged)
    Q_PROPERTY(bool bold READ bold WRITE setBold NOTIFY colorChanged)

public:
    using Node::Node;
    QString text() const { return m_text; }
    void setText(const QString& text);
    QString displayText() const;
    QString plainText() const;
    QColor color() const { return m_color; }
    QColor shownColor() const;
    void setColor(const QColor& c);
    bool bold() const { return m_bold; }
    void setBold(bool b);

signals:
    void textChanged();
    void colorChanged();

protected:
    Node* makeEmpty() const override { return new LabelNode; }
    void copyFrom(const Node& other) override;

private:
    QString m_text;
    QColor m_color = Qt::black;
    bool m_bold = false;
};

// An image: a picture (resource URL) and a tint colour.
class ImageNode : public sseugi::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("nodes are made by controllers")
    Q_PROPERTY(QString picture READ picture WRITE setPicture NOTIFY pictureChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(qreal alpha READ alpha WRITE setAlpha NOTIFY colorChanged)

public:
    using Node::Node;
    QString picture() const { return m_picture; }
    void setPicture(const QString& p);
    QColor color() const { return m_color; }
    QColor shownColor() const;
    void setColor(const QColor& c);
    qreal alpha() const { return m_color.alphaF(); }
    void setAlpha(qreal a);

signals:
    void pictureChanged();
    void colorChanged();

protected:
    Node* makeEmpty() const override { return new ImageNode; }
    void copyFrom(const Node& other) override;

private:
    QString m_picture;
    QColor m_color = Qt::white;
};

} // namespace sseugi
