/*
 * Runs a lesson scene that consists of the drawing panel alone. Start loads the current character
 * into the panel. When the panel reports completion, a review goes back to the bookmark; otherwise
 * AppManager completes the character and the next one is loaded into the same panel.
 */
#include "lessons/DrawingLessonManager.h"

#include "core/AppManager.h"
#include "platform/Log.h"

namespace sseugi {

DrawingLessonManager::DrawingLessonManager(QObject* parent) : SceneController(parent) {
    m_nodes = new Node(QStringLiteral("DrawingLesson"));
    m_drawPanel = new DrawManager(QStringLiteral("DrawPanel"), m_nodes);
    connect(m_drawPanel, &DrawManager::OnPhaseComplete, this,
            &DrawingLessonManager::OnPhaseComplete);
}

DrawingLessonManager::~DrawingLessonManager() {
    // The root node was created without a parent, so it is deleted here.
    delete m_nodes;
}

void DrawingLessonManager::Start() {
    initCurrentCharacter();
}

void DrawingLessonManager::initCurrentCharacter() {
    AppManager* app = AppManager::instance();
    const CharacterData* cd = app ? app->CurCharacter() : nullptr;
    if (!cd) {
        qCInfo(lcApp).noquote() << "CharacterData not found for the lesson";
        return;
    }
    m_drawPanel->Show();
    m_drawPanel->Init(cd);
}

void DrawingLessonManager::OnPhaseComplete() {
    AppManager* app = AppManager::instance();
    if (!app)
        return;
    // Returning here keeps a review from completing the character again.
    if (app->IsReviewing()) {
        app->ReturnToBookmark();
        return;
    }
    // True when that was the lesson's last character and the outro is on its way.
    if (!app->CharacterComplete())
        initCurrentCharacter();
}

} // namespace sseugi
