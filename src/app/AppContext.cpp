/*
 * Wires the long-lived objects together on construction: scenes are registered first, then the
 * controller gets its menu, and finally the developer button and alert requests are connected to
 * what answers them.
 */
#include "app/AppContext.h"

#include "lessons/LessonScenes.h"
#include "menu/MenuScenes.h"
#include "practice/PracticeScenes.h"
#include "widgets/AlertDialog.h"

namespace sseugi {

AppContext::AppContext() {
    registerScenes();
    m_manager.setMenu(&m_menu);
    QObject::connect(m_menu.developerMenuButton(), &Node::clicked, &m_debugMenu,
                     &DebugMenu::OnClickButton);
    // With m_manager as context too, the connection ends with it; each request creates its own
    // dialog.
    QObject::connect(&m_manager, &AppManager::alertRequested, &m_manager,
                     [](const QString& header, const QString& body) {
                         AlertDialog::CreateFromTemplate()->Show(header, body, std::nullopt,
                                                                 nullptr);
                     });
}

void AppContext::registerScenes() {
    registerLessonScenes();
    registerMenuScenes();
    registerPracticeScenes();
}

} // namespace sseugi
