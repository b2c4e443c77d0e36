#pragma once

#include "core/Content.h"
#include "core/ProgressSummary.h"
#include "platform/Node.h"
#include "platform/NodeListModel.h"

namespace sseugi {

// One letter of the Progress screen's grid: the letter, its name, how well it is known and what
// a screen reader says of it; a tap shows `detail`.
class LetterTile : public sseugi::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the Progress screen")
    Q_PROPERTY(QString kana READ kana CONSTANT)
    Q_PROPERTY(QString romaji READ romaji CONSTANT)
    // Knowledge as its number: 0 not seen, 1 learning, 2 due, 3 known.
    Q_PROPERTY(int knowledge READ knowledge CONSTANT)
    Q_PROPERTY(QString spokenName READ spokenName CONSTANT)
    Q_PROPERTY(QString detail READ detail CONSTANT)

public:
    LetterTile(const QString& kana, const QString& romaji, Knowledge knowledge,
               const QString& spokenName, const QString& detail, Node* parent);
    QString kana() const { return m_kana; }
    QString romaji() const { return m_romaji; }
    int knowledge() const { return int(m_knowledge); }
    QString spokenName() const { return m_spokenName; }
    QString detail() const { return m_detail; }

private:
    QString m_kana, m_romaji, m_spokenName, m_detail;
    Knowledge m_knowledge;
};

// A grid's tiles, in course order, with the roles the tile reads.
class ProgressGridModel : public sseugi::NodeListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the Progress screen")

public:
    enum Role { KanaRole = FirstCustomRole, RomajiRole, KnowledgeRole, SpokenNameRole };
    using NodeListModel::NodeListModel;

protected:
    QHash<int, QByteArray> customRoleNames() const override;
    QVariant customData(Node* node, int role) const override;
};

// One script's letters under its name.
class ScriptSection : public sseugi::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the Progress screen")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(sseugi::ProgressGridModel* letters READ letters CONSTANT)

public:
    ScriptSection(const QString& name, const QString& title, Node* parent);
    QString title() const { return m_title; }
    ProgressGridModel* letters() const { return m_letters; }
    // The tiles' parent node.
    Node* tiles() const { return m_tiles; }

private:
    QString m_title;
    Node* m_tiles = nullptr;
    ProgressGridModel* m_letters = nullptr;
};

} // namespace sseugi
