/*
 * Ties the practice scene's name to its QML file; run it before that scene is opened.
 */
#include "practice/PracticeScenes.h"

#include "core/SceneNames.h"
#include "platform/SceneManager.h"

namespace sseugi {

void registerPracticeScenes() {
    SceneManager::instance()->registerScene(SceneNames::Practice,
                                            QStringLiteral("practice/PracticeScene.qml"));
}

} // namespace sseugi
