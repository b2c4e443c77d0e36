/*
 * Registers the seven course scenes with the scene manager it is given, pairing each SceneNames
 * constant with the relative path of its QML file. It keeps no state, so a new course scene needs
 * a constant, a QML file and a call here.
 */
#include "lessons/LessonScenes.h"

#include "core/SceneNames.h"
#include "platform/SceneManager.h"

namespace sseugi {

void registerLessonScenes(SceneManager& scenes) {
    SceneManager* s = &scenes;
    s->registerScene(SceneNames::AppIntro, QStringLiteral("lessons/AppIntroScene.qml"));
    s->registerScene(SceneNames::LessonIntro, QStringLiteral("lessons/LessonIntroScene.qml"));
    s->registerScene(SceneNames::Lesson, QStringLiteral("lessons/LessonScene.qml"));
    s->registerScene(SceneNames::LessonOutro, QStringLiteral("lessons/LessonOutroScene.qml"));
    s->registerScene(SceneNames::Words, QStringLiteral("lessons/WordsScene.qml"));
    s->registerScene(SceneNames::BonusLesson, QStringLiteral("lessons/BonusLessonScene.qml"));
    s->registerScene(SceneNames::AppOutro, QStringLiteral("lessons/AppOutroScene.qml"));
}

} // namespace sseugi
