#include "drawing/DrawPhaseStoryPanel.h"

#include "core/AppManager.h"
#include "core/Content.h"

namespace sseugi {

DrawPhaseStoryPanel::DrawPhaseStoryPanel(const QString& name, Node* parent) : Node(name, parent) {
    KeywordLabel = new LabelNode(QStringLiteral("KeywordLabel"), this);
    StoryLabel = new LabelNode(QStringLiteral("StoryLabel"), this);
}

void DrawPhaseStoryPanel::Init(const CharacterData* charData) {
    if (!charData)
        return;
    const int L = AppManager::instance() ? AppManager::instance()->LocIndex() : 0;
    KeywordLabel->setText(charData->richKeywordLoc.value(L));
    StoryLabel->setText(charData->richStoryLoc.value(L));
}

void DrawPhaseStoryPanel::Show(float panelHeight) {
    setSize({0, panelHeight});
    StoryLabel->setSize({StoryLabel->size().width(), panelHeight - 250.0});
    show();
}

} // namespace sseugi
