/*
 * Registers the Progress screen's QML file with the scene manager under its scene name.
 */
#include "progress/ProgressScenes.h"

#include "core/SceneNames.h"
#include "platform/SceneManager.h"

namespace sseugi {

void registerProgressScenes(SceneManager& scenes) {
    scenes.registerScene(SceneNames::Progress, QStringLiteral("progress/ProgressScene.qml"));
}

} // namespace sseugi
