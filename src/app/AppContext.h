#pragma once

#include "core/AppManager.h"
#include "debug/DebugMenu.h"
#include "debug/DeveloperItems.h"
#include "menu/AppMenu.h"

namespace sseugi {

// What lives for the whole run, wired together: the flow controller, the menu it loads scenes
// through, the scenes of every folder, and the widgets that answer the flow controller's requests.
// The app makes one before the first scene; so does every test that runs the flow.
class AppContext {
public:
    AppContext();
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    AppManager& manager() { return m_manager; }
    AppMenu& menu() { return m_menu; }
    DebugMenu& debugMenu() { return m_debugMenu; }

    // Every scene of every folder; registering twice changes nothing.
    static void registerScenes();

private:
    AppManager m_manager{nullptr};
    AppMenu m_menu{nullptr};
    DebugMenu m_debugMenu{nullptr};
    DeveloperItems m_developerItems{m_manager, m_menu, m_debugMenu};
};

} // namespace sseugi
