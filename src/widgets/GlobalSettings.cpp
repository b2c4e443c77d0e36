/*
 * Holds the process-wide settings object, shared by C++ and QML, whose setters signal only real
 * changes.
 */
#include "widgets/GlobalSettings.h"

namespace sseugi {

GlobalSettings::GlobalSettings(QObject* parent) : QObject(parent) {}

GlobalSettings* GlobalSettings::Instance() {
    static GlobalSettings* s = new GlobalSettings;
    return s;
}

GlobalSettings* GlobalSettings::create(QQmlEngine*, QJSEngine*) {
    // Without this the QML engine would own the shared object and could delete it while C++ still
    // uses it.
    QJSEngine::setObjectOwnership(Instance(), QJSEngine::CppOwnership);
    return Instance();
}

void GlobalSettings::setFullCharacterRecognition(bool on) {
    if (on == FullCharacterRecognition())
        return;
    _fullCharacterRecognition.store(on, std::memory_order_release);
    emit changed();
}

void GlobalSettings::setNotifTime(const QDateTime& t) {
    if (t == _notifTime)
        return;
    _notifTime = t;
    emit notifTimeChanged();
}

} // namespace sseugi
