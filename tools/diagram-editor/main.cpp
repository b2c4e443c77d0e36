/*
 * Starts the diagram editor and links in its static QML plugin.
 */
#include "ui/EditorRunner.h"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(SseugiDiagramEditorPlugin)

int main(int argc, char** argv) {
    return sseugi::Prototype::runDiagramEditor(argc, argv);
}
