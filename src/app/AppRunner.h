#pragma once

class QQmlEngine;

namespace sseugi {
// Sets up the platform for an engine: the asset picture provider and the app font.
void prepareEngine(QQmlEngine& engine);
// The whole app: the window with the first scene; --screenshot FILE saves it once settled.
int runApp(int argc, char** argv);
} // namespace sseugi
