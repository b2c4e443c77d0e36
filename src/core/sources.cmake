target_sources(sseugi PRIVATE
    core/Content.h core/Content.cpp
    core/Userdata.h core/Userdata.cpp
    core/AppManager.h core/AppManager.cpp
    core/LocalisedText.h core/LocalisedText.cpp
    core/ContentChecker.h core/ContentChecker.cpp
    core/SettingsManager.h core/SettingsManager.cpp)
list(APPEND SSEUGI_QML_FILES
    core/Main.qml core/AboutScene.qml core/SettingsScene.qml core/Theme.qml core/TextLabel.qml core/AppButton.qml)
set_source_files_properties(core/Theme.qml PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
