#pragma once

#include "core/Services.h"
#include "platform/Node.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>

namespace sseugi {

// The base of every scene's controller. It sits on the scene's root panel and fills the screen
// once, before the first frame, from the app flow controller's position (Start()). What it uses
// comes in through init(): the engine that makes the scene calls it before the scene's bindings
// are read; a test that builds a controller calls it before componentComplete().
// A controller whose screen is mostly text may fill its nodes in Prepare() instead, which the
// engine calls right after init(), while the scene's items are still being made and before any
// of their bindings are read: each label is then laid out once, with its text, rather than first
// empty and again for every text set once the view is bound. Start() still follows, for what needs
// the view (its layout, its connections).
class SceneController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    // Known to QML as the base of every scene controller, so that tools see what they inherit.
    QML_ELEMENT
    QML_UNCREATABLE("scene controllers are made by their scenes")
    Q_PROPERTY(sseugi::Node* rect READ rect CONSTANT)

public:
    explicit SceneController(QObject* parent = nullptr);
    ~SceneController() override;

    // The scene's root layout rectangle, which the menu pushes aside.
    Node* rect() const { return m_rect; }
    // The controller of the scene being shown, if any.
    static SceneController* current();

    // The app's services; a controller that listens to one overrides this and calls it first.
    virtual void init(const Services& services) { m_services = services; }

    // Where the menu's opening slide pushes a scene.
    static constexpr double MenuPushX = 650;
    void InitPosition();
    // Every scene's menu button: opens the menu with freshly built contents.
    Q_INVOKABLE virtual void OnClickMenuButton();

    void classBegin() override;
    void componentComplete() override;

protected:
    // Fills the nodes before the view binds them; called once, only when the engine makes the
    // scene (a test that builds a controller goes straight to Start()).
    virtual void Prepare() {}
    // Fills the screen; called once when the scene object is complete.
    virtual void Start() {}

    const Services& services() const { return m_services; }
    AppManager* app() const { return m_services.app; }
    AudioManager* audio() const { return m_services.audio; }
    GlobalSettings* settings() const { return m_services.settings; }

private:
    Node* m_rect = nullptr;
    Services m_services;
};

} // namespace sseugi
