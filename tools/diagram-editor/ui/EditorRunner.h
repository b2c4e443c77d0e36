#pragma once

#include <QString>
#include <QUrl>
#include <optional>

class QQmlEngine;

namespace sseugi::Prototype {

inline const QUrl EditorWindowUrl{
    QStringLiteral("qrc:/qt/qml/SseugiDiagramEditor/ui/EditorWindow.qml")};

// What every engine that shows the tool's window needs (the tool and its window tests).
void prepareEditorEngine(QQmlEngine& engine);

// Qt's X11 platform takes "-name NAME" (also written "--name NAME") as the window's class name
// and removes it from the arguments before the tool's own parser sees them: offscreen --name
// loaded N.json, on a real display the tool started with an empty name. This takes the tool's
// --name (and -name, =VALUE forms; the last one counts, none after "--") out of argv first, so
// that no platform sees it, and gives its value. A --name without a value is left for the
// parser to report.
std::optional<QString> takeNameOption(int& argc, char** argv);

// The tool's main: options, window, screenshot.
int runDiagramEditor(int argc, char** argv);

} // namespace sseugi::Prototype
