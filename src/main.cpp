/*
 * Imports the app's QML plugin and leaves the run and the exit code to runApp().
 */
#include "app/AppRunner.h"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(SseugiPlugin)

int main(int argc, char** argv) {
    return sseugi::runApp(argc, argv);
}
