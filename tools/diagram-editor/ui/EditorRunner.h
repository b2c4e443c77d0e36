#pragma once

#include <QUrl>

class QQmlEngine;

namespace sseugi::Prototype {

inline const QUrl EditorWindowUrl{
    QStringLiteral("qrc:/qt/qml/SseugiDiagramEditor/ui/EditorWindow.qml")};

// What every engine that shows the tool's window needs (the tool and its window tests).
void prepareEditorEngine(QQmlEngine& engine);

// The tool's main: options, window, screenshot.
int runDiagramEditor(int argc, char** argv);

} // namespace sseugi::Prototype
