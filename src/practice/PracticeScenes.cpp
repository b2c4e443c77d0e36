/*
 * Ties the practice scene's name to its QML path in the scene manager.
 */
#include "practice/PracticeScenes.h"

#include "core/SceneNames.h"
#include "platform/SceneManager.h"

namespace sseugi {

void registerPracticeScenes(SceneManager& scenes) {
    scenes.registerScene(SceneNames::Practice, QStringLiteral("practice/PracticeScene.qml"));
}

} // namespace sseugi
