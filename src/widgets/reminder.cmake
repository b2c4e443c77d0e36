# The reminder-time panel of the alert dialog and what a chosen time does.
target_sources(sseugi PRIVATE
    widgets/SetNotifPanel.h widgets/SetNotifPanel.cpp
    widgets/Reminder.h widgets/Reminder.cpp)
list(APPEND SSEUGI_QML_FILES widgets/SetNotifPanelView.qml)
# Desktop notifications go over D-Bus where Qt has it (desktop Linux); elsewhere the reminder
# shows an alert dialog in the app.
if(TARGET Qt6::DBus)
    target_link_libraries(sseugi PUBLIC Qt6::DBus)
    target_compile_definitions(sseugi PUBLIC SSEUGI_HAVE_DBUS)
endif()
