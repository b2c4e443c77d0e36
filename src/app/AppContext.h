#pragma once

#include "core/AppManager.h"
#include "core/GlobalSettings.h"
#include "core/LearnerMemory.h"
#include "core/Localisation.h"
#include "core/Services.h"
#include "core/UserdataStore.h"
#include "debug/DebugMenu.h"
#include "debug/DeveloperItems.h"
#include "menu/AppMenu.h"
#include "platform/SceneManager.h"
#include "widgets/AudioManager.h"
#include "widgets/Reminder.h"

#include <memory>

class QQmlEngine;

namespace sseugi {

// What lives for the whole run, made here once and handed to whoever uses it: the scene loader,
// the settings, the learner's record, the interface texts, the audio channel, the flow
// controller, the reminder, the menu it loads scenes through and the developer menu. Nothing
// below this floor looks a service up: controllers get services(), widgets the one they use.
// The app makes one before the first scene; so does every test that runs the flow.
class AppContext {
public:
    AppContext();
    ~AppContext();
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    AppManager& manager() { return m_manager; }
    AppMenu& menu() { return m_menu; }
    DebugMenu& debugMenu() { return m_debugMenu; }
    SceneManager& scenes() { return m_scenes; }
    GlobalSettings& settings() { return m_settings; }
    UserdataStore& store() { return m_store; }
    LearnerMemory& memory() { return m_memory; }
    Localisation& localisation() { return m_localisation; }
    // Made on first use, as a channel that is never played need not ask for an output.
    AudioManager& audio();
    Reminder& reminder() { return m_reminder; }
    // What a scene's controller is handed.
    Services services();

    // Gives the engine the services: its QML singletons and what it makes (scene controllers,
    // tagged labels, link handlers) take them from there. Before the first scene loads.
    void serve(QQmlEngine& engine);

private:
    SceneManager m_scenes{nullptr};
    GlobalSettings m_settings{nullptr};
    UserdataStore m_store;
    LearnerMemory m_memory{m_store};
    Localisation m_localisation{m_store};
    std::unique_ptr<AudioManager> m_audio;
    AppManager m_manager{m_store, m_localisation, m_settings, m_scenes};
    Reminder m_reminder{m_settings};
    AppMenu m_menu{&m_manager, m_scenes};
    DebugMenu m_debugMenu{nullptr};
    DeveloperItems m_developerItems{m_manager, m_menu, m_debugMenu};
};

} // namespace sseugi
