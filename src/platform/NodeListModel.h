#pragma once

#include "platform/Node.h"

#include <QAbstractListModel>
#include <QHash>
#include <QPointer>

namespace sseugi {

// A list screen's rows: the children of one node, in their order, one row each. The controller
// keeps building and changing its nodes; the model follows them (rows inserted, removed or moved
// as the children change, `shown` as a child shows and hides) so that the view never walks the
// node tree. Subclasses add the roles their screen reads.
class NodeListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the controller that owns the list")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { NodeRole = Qt::UserRole + 1, NameRole, ShownRole, FirstCustomRole };

    explicit NodeListModel(QObject* parent = nullptr);
    // Follows parent's children from now on; nullptr empties the list.
    void setSource(Node* parent);
    Node* source() const { return m_source; }

    int count() const { return int(m_rows.size()); }
    Node* nodeAt(int row) const;
    Q_INVOKABLE int rowOf(sseugi::Node* node) const { return int(m_rows.indexOf(node)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

protected:
    // A subclass's own roles: their names and values for a row's node.
    virtual QHash<int, QByteArray> customRoleNames() const { return {}; }
    virtual QVariant customData(Node*, int) const { return {}; }
    // Connects what changes a row's data besides its shown flag; the model calls rowChanged.
    virtual void watch(Node*) {}
    // Call when something a row's roles read has changed on node.
    void rowChanged(Node* node);

private:
    void follow();
    void forget();
    void connectRow(Node* node);

    QPointer<Node> m_source;
    QList<Node*> m_rows;
    QMetaObject::Connection m_childrenConnection;
    QMetaObject::Connection m_destroyedConnection;
    QHash<Node*, QList<QMetaObject::Connection>> m_rowConnections;
};

} // namespace sseugi
