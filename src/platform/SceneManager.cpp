/*
 * Maps scene names to resource URLs; load makes a registered name active and counts it before
 * signalling, so listeners read the new state, while an unknown name changes nothing.
 */
#include "platform/SceneManager.h"

#include "platform/Log.h"

namespace sseugi {

SceneManager::SceneManager(QObject* parent) : QObject(parent) {}

void SceneManager::registerScene(const QString& name, const QString& moduleFile) {
    m_urls.insert(name, QUrl(QStringLiteral("qrc:/qt/qml/Sseugi/") + moduleFile));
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
