#include "platform/SceneManager.h"

#include "platform/Log.h"

namespace sseugi {

SceneManager::SceneManager() {
    static const std::pair<const char*, const char*> scenes[] = {
        {"AppIntro", "lessons/AppIntroScene.qml"},
        {"LessonIntro", "lessons/LessonIntroScene.qml"},
        {"Lesson", "lessons/NotBuiltScene.qml"},
        {"LessonOutro", "lessons/LessonOutroScene.qml"},
        {"BonusLesson", "lessons/BonusLessonScene.qml"},
        {"AppOutro", "lessons/AppOutroScene.qml"},
        {"Practice", "lessons/NotBuiltScene.qml"},
        {"About", "menu/AboutScene.qml"},
        {"Settings", "menu/SettingsScene.qml"},
    };
    for (const auto& [name, file] : scenes)
        m_urls.insert(QString::fromLatin1(name),
                      QUrl(QStringLiteral("qrc:/qt/qml/Sseugi/") + QLatin1String(file)));
}

SceneManager* SceneManager::instance() {
    static SceneManager* s = new SceneManager;
    return s;
}

SceneManager* SceneManager::create(QQmlEngine*, QJSEngine*) {
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

QUrl SceneManager::sceneUrl(const QString& name) {
    return instance()->m_urls.value(name);
}

void SceneManager::load(const QString& name) {
    if (!m_urls.contains(name)) {
        qCWarning(lcApp).noquote() << "scene not found:" << name;
        return;
    }
    m_active = name;
    ++m_loadCount;
    emit activeSceneChanged();
    emit sceneLoaded(name);
}

} // namespace sseugi
