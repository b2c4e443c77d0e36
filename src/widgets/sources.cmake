# Shared widgets and services: alert dialog, counters, audio and clip buttons, the reminder and its
# panel, and the QML building blocks every screen uses.
target_sources(sseugi_widgets PRIVATE
    widgets/AlertDialog.h widgets/AlertDialog.cpp
    widgets/Counters.h widgets/Counters.cpp
    widgets/AudioManager.h widgets/AudioManager.cpp
    widgets/ClipAudio.h widgets/ClipAudio.cpp
    widgets/ClipButtons.h widgets/ClipButtons.cpp
    widgets/SetNotifPanel.h widgets/SetNotifPanel.cpp
    widgets/Reminder.h widgets/Reminder.cpp
    widgets/TextMesh.h widgets/TextMesh.cpp
    widgets/TextLinkHandler.h widgets/TextLinkHandler.cpp
    widgets/LinkColourEffect.h widgets/LinkColourEffect.cpp
    widgets/LinkWaveText.h widgets/LinkWaveText.cpp)
list(APPEND SSEUGI_WIDGETS_QML
    widgets/Theme.qml widgets/TextLabel.qml widgets/AppButton.qml widgets/RichLabel.qml
    widgets/AlertDialogView.qml widgets/CounterView.qml widgets/ProgBarView.qml
    widgets/PlayClipButtonView.qml widgets/SetNotifPanelView.qml widgets/SceneFrame.qml
    widgets/SceneHeader.qml widgets/CounterTints.qml widgets/ChoiceDropdown.qml
    widgets/LanguageChooser.qml widgets/SoundButton.qml widgets/FocusInView.qml
    widgets/StageLayout.qml widgets/TurnSlot.qml)
set_source_files_properties(widgets/Theme.qml widgets/StageLayout.qml
    PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
# Desktop notifications go over D-Bus where Qt has it (desktop Linux); elsewhere the reminder
# shows an alert dialog in the app.
if(TARGET Qt6::DBus)
    target_link_libraries(sseugi_widgets PUBLIC Qt6::DBus)
    target_compile_definitions(sseugi_widgets PUBLIC SSEUGI_HAVE_DBUS)
endif()
# The moving rainbow link triangulates its glyphs' outlines with Qt's own triangulator.
target_link_libraries(sseugi_widgets PRIVATE Qt6::GuiPrivate)
# The audio output and the Opus decoder are the sound module's (sound/), loaded at run time.
target_link_libraries(sseugi_widgets PUBLIC sseugi_sound)
# Every program that plays or decodes sound finds the module built beside it.
add_dependencies(sseugi_widgets sseugi-sound)
target_compile_definitions(sseugi_widgets PRIVATE SSEUGI_SOUND_MODULE="${SSEUGI_SOUND_MODULE}")
