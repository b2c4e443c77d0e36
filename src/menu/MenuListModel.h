#pragma once

#include "platform/NodeListModel.h"

namespace sseugi {

// The menu's rows, in display order: every button under the menu's content, with the kind that
// picks its look ("entry", "parent", "script", "character", "practice") and its text's tag.
class MenuListModel : public sseugi::NodeListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the menu")

public:
    enum Role { KindRole = FirstCustomRole, TagRole };
    using NodeListModel::NodeListModel;

protected:
    QHash<int, QByteArray> customRoleNames() const override;
    QVariant customData(Node* node, int role) const override;
};

} // namespace sseugi
