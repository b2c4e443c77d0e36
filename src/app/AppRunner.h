#pragma once

#include <QUrl>

class QQmlEngine;

namespace sseugi {
// The first scene: the window that holds the flow controller's view, the menu and the dialogs.
inline const QUrl MainSceneUrl{QStringLiteral("qrc:/qt/qml/Sseugi/App/app/Main.qml")};

// Sets up the platform for an engine: the asset picture provider and the app font.
void prepareEngine(QQmlEngine& engine);
// The whole app: the window with the first scene; --screenshot FILE saves it once settled.
int runApp(int argc, char** argv);
} // namespace sseugi
