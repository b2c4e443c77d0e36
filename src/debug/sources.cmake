# The developer menu: a filterable list of named entries, and the entries this app offers in it.
target_sources(sseugi_screens PRIVATE
    debug/DebugMenu.h debug/DebugMenu.cpp
    debug/DebugMenuListModel.h debug/DebugMenuListModel.cpp
    debug/DeveloperItems.h debug/DeveloperItems.cpp)
list(APPEND SSEUGI_SCREENS_QML debug/DebugMenuView.qml)
