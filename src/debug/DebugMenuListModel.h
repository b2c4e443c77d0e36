#pragma once

#include "platform/NodeListModel.h"

namespace sseugi {

// The developer menu's rows: its entries in order, each with the text it shows (`label`, styled
// text) and whether the filter lets it through (`shown`).
class DebugMenuListModel : public sseugi::NodeListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the developer menu")

public:
    enum Role { LabelRole = FirstCustomRole };
    using NodeListModel::NodeListModel;

protected:
    QHash<int, QByteArray> customRoleNames() const override;
    QVariant customData(Node* node, int role) const override;
    void watch(Node* node) override;
};

} // namespace sseugi
