/*
 * Registers four scene names, for settings, about, FAQ and contact, each with its relative QML
 * path, in the manager the caller passes; no state is kept here.
 */
#include "menu/MenuScenes.h"

#include "core/SceneNames.h"
#include "platform/SceneManager.h"

namespace sseugi {

void registerMenuScenes(SceneManager& scenes) {
    SceneManager* s = &scenes;
    s->registerScene(SceneNames::Settings, QStringLiteral("menu/SettingsScene.qml"));
    s->registerScene(SceneNames::About, QStringLiteral("menu/AboutScene.qml"));
    s->registerScene(SceneNames::Faq, QStringLiteral("menu/FaqScene.qml"));
    s->registerScene(SceneNames::Contact, QStringLiteral("menu/ContactScene.qml"));
}

} // namespace sseugi
