#include "drawing/DrawPhaseStoryPanel.h"

#include "core/Content.h"

#include <algorithm>

namespace sseugi {

DrawPhaseStoryPanel::DrawPhaseStoryPanel(const QString& name, Node* parent) : Node(name, parent) {
    KeywordLabel = new LabelNode(QStringLiteral("KeywordLabel"), this);
    StoryLabel = new LabelNode(QStringLiteral("StoryLabel"), this);
}

void DrawPhaseStoryPanel::Init(const CharacterData* charData, int locIndex) {
    if (!charData)
        return;
    const int L = locIndex;
    KeywordLabel->setText(charData->richKeywordLoc.value(L));
    StoryLabel->setText(charData->richStoryLoc.value(L));
}

void DrawPhaseStoryPanel::Show(float panelHeight) {
    // A screen too short for the panel gives it no room rather than a negative height.
    panelHeight = std::max(0.0f, panelHeight);
    setSize({0, panelHeight});
    // The story keeps its width and gets the panel's height less 250: 600 leaves 350, while 200
    // leaves 0.
    StoryLabel->setSize({StoryLabel->size().width(), std::max(0.0, panelHeight - 250.0)});
    show();
}

} // namespace sseugi
