/*
 * Takes a scene's controller through its start: classBegin() hands it the services and lets it
 * fill its nodes, then componentComplete() makes it current, places it beside an open menu and
 * starts it.
 */
#include "core/SceneController.h"

#include "core/AppManager.h"
#include "platform/Node.h"

namespace sseugi {

namespace {
QPointer<SceneController>& currentRef() {
    static QPointer<SceneController> c;
    return c;
}
} // namespace

SceneController::SceneController(QObject* parent) : QObject(parent) {
    m_rect = new Node(QStringLiteral("SceneRect"));
    m_rect->setParent(this);
}

SceneController::~SceneController() = default;

SceneController* SceneController::current() {
    return currentRef().data();
}

void SceneController::InitPosition() {
    if (app() && app()->IsMenuOpen())
        m_rect->setAnchoredPosition({MenuPushX, 0});
}

void SceneController::OnClickMenuButton() {
    if (app())
        app()->OnClickMenuButton();
}

void SceneController::classBegin() {
    init(servicesOf(qmlEngine(this)));
    Prepare();
}

void SceneController::componentComplete() {
    // Set before Start(), so that code run from there already finds this controller through
    // current().
    currentRef() = this;
    InitPosition();
    Start();
}

} // namespace sseugi
