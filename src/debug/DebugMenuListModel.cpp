#include "debug/DebugMenuListModel.h"

#include "debug/DebugMenu.h"

namespace sseugi {

QHash<int, QByteArray> DebugMenuListModel::customRoleNames() const {
    return {{LabelRole, "label"}};
}

QVariant DebugMenuListModel::customData(Node* node, int role) const {
    if (role != LabelRole)
        return {};
    const DebugMenuButton button(node);
    return button.label ? button.label->displayText() : QString();
}

// An entry joins the list before the menu writes its text.
void DebugMenuListModel::watch(Node* node) {
    if (LabelNode* label = DebugMenuButton(node).label)
        connect(label, &LabelNode::textChanged, this, [this, node] { rowChanged(node); });
}

} // namespace sseugi
