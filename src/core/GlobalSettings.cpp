/*
 * Keeps run-wide values in memory and passes the writing hand and the saved positions through to
 * the attached store. The property setters return early when the value is already in force, so
 * setting it again neither signals nor saves. The store is held by a weak pointer: once it is
 * destroyed, the hand is read from memory again.
 */
#include "core/GlobalSettings.h"

#include "core/UserdataStore.h"

namespace sseugi {

GlobalSettings::GlobalSettings(QObject* parent) : QObject(parent) {}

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

// The hand is read before the swap and compared after it: replacing a left-handed record with a
// right-handed one signals once.
void GlobalSettings::setStore(UserdataStore* store) {
    const bool wasLeft = leftHanded();
    disconnect(m_storeReplaced);
    m_store = store;
    m_leftHanded = false;
    if (store)
        m_storeReplaced =
            connect(store, &UserdataStore::replaced, this, [this] { emit leftHandedChanged(); });
    if (leftHanded() != wasLeft)
        emit leftHandedChanged();
}

UserdataStore* GlobalSettings::store() const {
    return m_store;
}

std::optional<ScriptPosition> GlobalSettings::savedPosition(KanaSet kanaSet) const {
    return m_store ? m_store->savedPosition(kanaSet) : std::nullopt;
}

bool GlobalSettings::leftHanded() const {
    return m_store ? m_store->settings().leftHanded : m_leftHanded;
}

void GlobalSettings::setLeftHanded(bool on) {
    if (on == leftHanded())
        return;
    if (m_store) {
        m_store->setLeftHanded(on);
        m_store->Save();
    } else {
        m_leftHanded = on;
    }
    emit leftHandedChanged();
}

} // namespace sseugi
