#pragma once

#include "platform/QmlSingleton.h"

#include <QHash>
#include <QObject>
#include <QQmlEngine>
#include <QUrl>

namespace sseugi {

// Scenes loaded by name. The first scene (the window with the app flow controller and the menu)
// stays; a scene load replaces the content the window shows. The view binds to activeUrl and loads
// the scene synchronously, so its controller has filled its screen before the next frame.
class SceneManager : public QObject, public QmlSingleton<SceneManager> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString activeScene READ activeScene NOTIFY activeSceneChanged)
    Q_PROPERTY(QUrl activeUrl READ activeUrl NOTIFY activeSceneChanged)
    Q_PROPERTY(int loadCount READ loadCount NOTIFY activeSceneChanged)

public:
    explicit SceneManager(QObject* parent);

    QString activeScene() const { return m_active; }
    QUrl activeUrl() const { return m_urls.value(m_active); }
    int loadCount() const { return m_loadCount; }
    // A scene by name and its QML file in the app's module (e.g. "lessons/AppIntroScene.qml").
    // Each folder of scenes registers its own before the first scene loads.
    void registerScene(const QString& name, const QString& moduleFile);

    Q_INVOKABLE void load(const QString& name);

signals:
    void activeSceneChanged();
    void sceneLoaded(const QString& name);

private:
    QString m_active;
    QHash<QString, QUrl> m_urls;
    int m_loadCount = 0;
};

} // namespace sseugi
