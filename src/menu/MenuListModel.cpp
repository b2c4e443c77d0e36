/*
 * Adds two roles to the node list model, a button's kind and its text tag; both are empty strings
 * when the row's node is not a MenuEntry.
 */
#include "menu/MenuListModel.h"

#include "menu/MenuButtons.h"

namespace sseugi {

QHash<int, QByteArray> MenuListModel::customRoleNames() const {
    return {{KindRole, "kind"}, {TagRole, "tag"}};
}

QVariant MenuListModel::customData(Node* node, int role) const {
    auto* entry = qobject_cast<MenuEntry*>(node);
    switch (role) {
    case KindRole:
        return entry ? entry->kind() : QString();
    case TagRole:
        return entry ? entry->tag() : QString();
    default:
        return {};
    }
}

} // namespace sseugi
