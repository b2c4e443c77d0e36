# The app menu and its scene loader, and the pages reached from it (settings, about, the
# questions and answers, contact).
target_sources(sseugi_screens PRIVATE
    menu/AppMenu.h menu/AppMenu.cpp
    menu/MenuButtons.h menu/MenuButtons.cpp
    menu/MenuListModel.h menu/MenuListModel.cpp
    menu/SettingsManager.h menu/SettingsManager.cpp
    menu/HelpScreens.h menu/HelpScreens.cpp
    menu/MenuScenes.h menu/MenuScenes.cpp)
list(APPEND SSEUGI_SCREENS_QML menu/SettingsScene.qml menu/AboutScene.qml
    menu/FaqScene.qml menu/ContactScene.qml
    menu/AppMenuView.qml menu/MenuRow.qml menu/MenuArrow.qml)
