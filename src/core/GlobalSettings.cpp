#include "core/GlobalSettings.h"

namespace sseugi {

GlobalSettings::GlobalSettings(QObject* parent) : QObject(parent) {}

GlobalSettings* GlobalSettings::instance() {
    static GlobalSettings* s = new GlobalSettings;
    return s;
}

GlobalSettings* GlobalSettings::create(QQmlEngine*, QJSEngine*) {
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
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
