/*
 * Keeps a flat snapshot of a node's children and tells views about each change with the narrowest
 * model signal that fits. setSource fills the snapshot and connects to the source; childrenChanged
 * then runs follow, which compares the old rows with the current children. Views read m_rows, so
 * it is replaced only between a begin and an end call.
 */
#include "platform/NodeListModel.h"

#include <algorithm>

namespace sseugi {

NodeListModel::NodeListModel(QObject* parent) : QAbstractListModel(parent) {}

void NodeListModel::setSource(Node* parent) {
    if (parent == m_source)
        return;
    disconnect(m_childrenConnection);
    disconnect(m_destroyedConnection);
    beginResetModel();
    for (const auto& connections : std::as_const(m_rowConnections))
        for (const auto& c : connections)
            disconnect(c);
    m_rowConnections.clear();
    m_source = parent;
    m_rows = parent ? parent->children() : QList<Node*>{};
    for (Node* n : std::as_const(m_rows))
        connectRow(n);
    endResetModel();
    if (parent) {
        m_childrenConnection =
            connect(parent, &Node::childrenChanged, this, &NodeListModel::follow);
        // A source destroyed takes its children with it, without telling the list.
        m_destroyedConnection = connect(parent, &QObject::destroyed, this, [this] { forget(); });
    }
    emit countChanged();
}

// Row connections are dropped without disconnecting, since Qt removes a destroyed object's
// connections itself. The rows must be emptied here: m_source is a QPointer and already null, so a
// later setSource(nullptr) returns early.
void NodeListModel::forget() {
    beginResetModel();
    m_rowConnections.clear();
    m_rows.clear();
    m_source = nullptr;
    endResetModel();
    emit countChanged();
}

Node* NodeListModel::nodeAt(int row) const {
    return row >= 0 && row < m_rows.size() ? m_rows[row] : nullptr;
}

int NodeListModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a row, and rows of a flat list have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant NodeListModel::data(const QModelIndex& index, int role) const {
    Node* n = index.isValid() ? nodeAt(index.row()) : nullptr;
    if (!n)
        return {};
    switch (role) {
    case NodeRole:
        return QVariant::fromValue(n);
    case NameRole:
    case Qt::DisplayRole:
        return n->name();
    case ShownRole:
        return n->active();
    default:
        return customData(n, role);
    }
}

QHash<int, QByteArray> NodeListModel::roleNames() const {
    // The built-in names go in last, so they win if a subclass reuses one of their role numbers.
    QHash<int, QByteArray> names = customRoleNames();
    names.insert(NodeRole, "node");
    names.insert(NameRole, "name");
    names.insert(ShownRole, "shown");
    return names;
}

void NodeListModel::rowChanged(Node* node) {
    const int row = int(m_rows.indexOf(node));
    // A node without a row gives -1 and is ignored. No role list is passed, which tells views that
    // any role may have changed.
    if (row >= 0)
        emit dataChanged(index(row), index(row));
}

void NodeListModel::connectRow(Node* node) {
    auto& connections = m_rowConnections[node];
    connections << connect(node, &Node::activeChanged, this, [this, node] { rowChanged(node); });
    connections << connect(node, &Node::nameChanged, this, [this, node] { rowChanged(node); });
    watch(node);
}

// The children changed by one step at a time in practice: a node added or destroyed, or moved to
// another place. Those become one insertion, removal or move, so that a view keeps the rows it has
// made; anything else rebuilds the list.
void NodeListModel::follow() {
    const QList<Node*> now = m_source ? m_source->children() : QList<Node*>{};
    const QList<Node*> was = m_rows;
    const qsizetype n = was.size(), m = now.size();
    qsizetype head = 0;
    while (head < n && head < m && was[head] == now[head])
        ++head;
    // Stopping at head keeps the two equal stretches from overlapping and the indexes from going
    // below zero.
    qsizetype tail = 0;
    while (tail < n - head && tail < m - head && was[n - 1 - tail] == now[m - 1 - tail])
        ++tail;
    if (head == n && head == m)
        return;

    // Reads m_rows, so it must run before the new list is assigned. The pointers serve only as
    // hash keys here, so the nodes may already be gone.
    auto dropRows = [this](qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to; ++i)
            for (const auto& c : m_rowConnections.take(m_rows[i]))
                disconnect(c);
    };
    // From A B C to A X B C, head is 1 and tail 2, which covers all 3 old rows, so row 1 was
    // inserted.
    if (head + tail == n) { // a block inserted
        beginInsertRows({}, int(head), int(m - tail - 1));
        m_rows = now;
        for (qsizetype i = head; i < m - tail; ++i)
            connectRow(m_rows[i]);
        endInsertRows();
    } else if (head + tail == m) { // a block removed
        beginRemoveRows({}, int(head), int(n - tail - 1));
        dropRows(head, n - tail);
        m_rows = now;
        endRemoveRows();
    } else if (const bool toEnd =
                   n == m && was[head] == now[m - tail - 1] &&
                   std::equal(was.begin() + head + 1, was.end() - tail, now.begin() + head);
               toEnd ||
               (n == m && was[n - tail - 1] == now[head] &&
                std::equal(was.begin() + head, was.end() - tail - 1, now.begin() + head + 1))) {
        // One node moved: from the start of the changed stretch to its end, or back.
        const int from = int(toEnd ? head : n - tail - 1);
        const int to = int(toEnd ? m - tail - 1 : head);
        // Qt wants the row to insert before, counted before the move, hence the extra one going
        // down. From A B C D to A C D B, from is 1 and to is 3, so the destination is 4. Row
        // connections stay, as the nodes are the same.
        beginMoveRows({}, from, from, {}, toEnd ? to + 1 : to);
        m_rows = now;
        endMoveRows();
    } else {
        beginResetModel();
        dropRows(0, n);
        m_rows = now;
        for (Node* node : std::as_const(m_rows))
            connectRow(node);
        endResetModel();
    }
    if (n != m)
        emit countChanged();
}

} // namespace sseugi
