/*
 * Presents letter tiles as rows that QML can list. A section makes one node to hold its tiles and
 * a model whose source is that node, so a tile joins the grid by being created with that node as
 * its parent. The model answers each role from the tile's own getters.
 */
#include "progress/ProgressGrid.h"

namespace sseugi {

LetterTile::LetterTile(const QString& kana, const QString& romaji, Knowledge knowledge,
                       const QString& spokenName, const QString& detail, Node* parent)
    : Node(QStringLiteral("tile_") + kana, parent), m_kana(kana), m_romaji(romaji),
      m_spokenName(spokenName), m_detail(detail), m_knowledge(knowledge) {}

QHash<int, QByteArray> ProgressGridModel::customRoleNames() const {
    return {{KanaRole, "kana"},
            {RomajiRole, "romaji"},
            {KnowledgeRole, "knowledge"},
            {SpokenNameRole, "spokenName"}};
}

QVariant ProgressGridModel::customData(Node* node, int role) const {
    auto* tile = qobject_cast<LetterTile*>(node);
    // A child that is not a tile gives an invalid value for its roles.
    if (!tile)
        return {};
    switch (role) {
    case KanaRole:
        return tile->kana();
    case RomajiRole:
        return tile->romaji();
    case KnowledgeRole:
        return tile->knowledge();
    case SpokenNameRole:
        return tile->spokenName();
    default:
        return {};
    }
}

ScriptSection::ScriptSection(const QString& name, const QString& title, Node* parent)
    : Node(name, parent), m_title(title) {
    m_tiles = new Node(QStringLiteral("Tiles"), this);
    m_letters = new ProgressGridModel(this);
    m_letters->setSource(m_tiles);
}

} // namespace sseugi
