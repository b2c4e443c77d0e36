/*
 * Keeps a table of scene names and QML addresses; load() switches the active name, which bound
 * views follow, and ignores names not registered before.
 */
#include "platform/SceneManager.h"

#include "platform/Log.h"

namespace sseugi {

SceneManager::SceneManager() = default;

void SceneManager::registerScene(const QString& name, const QString& moduleFile) {
    m_urls.insert(name, QUrl(QStringLiteral("qrc:/qt/qml/Sseugi/") + moduleFile));
}

SceneManager* SceneManager::instance() {
    static SceneManager* s = new SceneManager;
    return s;
}

SceneManager* SceneManager::create(QQmlEngine*, QJSEngine*) {
    // Without this the QML engine could claim the singleton and delete it while C++ still uses it.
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
