/*
 * Wires the run's long-lived services to one another, then hands them to QML. The constructor only
 * connects members that already exist, so making a context creates no audio manager. That happens
 * on the first call of audio(), which services() and serve() both reach.
 */
#include "app/AppContext.h"

#include "lessons/LessonScenes.h"
#include "menu/MenuScenes.h"
#include "platform/QmlSingleton.h"
#include "practice/PracticeScenes.h"
#include "progress/ProgressScenes.h"
#include "widgets/AlertDialog.h"

#include <QQmlEngine>

namespace sseugi {

AppContext::AppContext() {
    registerLessonScenes(m_scenes);
    registerMenuScenes(m_scenes);
    registerPracticeScenes(m_scenes);
    registerProgressScenes(m_scenes);
    m_manager.setMenu(&m_menu);
    m_manager.setMemory(&m_memory);
    m_reminder.setStore(&m_store);
    // Callbacks rather than values, so the count comes from the record as it stands when asked.
    // With n = 1 the text is REMINDER_DUE_ONE, with 0 or 5 REMINDER_DUE_OTHER.
    m_reminder.setDueLetters(
        [this] { return m_manager.dueLetterCount(); },
        [this](int n) { return m_manager.countText(QStringLiteral("REMINDER_DUE"), n); });
    m_reminder.setScreen(&m_localisation, m_manager.overlay());
    QObject::connect(m_menu.developerMenuButton(), &Node::clicked, &m_debugMenu,
                     &DebugMenu::OnClickButton);
    Node* overlay = m_manager.overlay();
    // The manager owns the captured overlay and is also the connection's context.
    QObject::connect(&m_manager, &AppManager::alertRequested, &m_manager,
                     [overlay](const QString& header, const QString& body) {
                         AlertDialog::CreateFromTemplate(overlay)->Show(header, body, std::nullopt,
                                                                        nullptr);
                     });
}

// Members go in reverse order of declaration, so the manager and menus are destroyed before the
// audio manager.
AppContext::~AppContext() = default;

AudioManager& AppContext::audio() {
    // No parent, as the unique_ptr owns it.
    if (!m_audio)
        m_audio = std::make_unique<AudioManager>(nullptr);
    return *m_audio;
}

Services AppContext::services() {
    return Services{&m_manager, &m_store,  &m_localisation, &m_settings,
                    &audio(),   &m_scenes, &m_memory,       &m_manager};
}

void AppContext::serve(QQmlEngine& engine) {
    provideServices(engine, services());
    m_menu.setAudio(&audio());
    for (QObject* singleton : std::initializer_list<QObject*>{
             &m_manager, &m_menu, &m_debugMenu, &m_scenes, &m_settings, &m_reminder, &audio()})
        provideToQml(engine, singleton);
}

} // namespace sseugi
