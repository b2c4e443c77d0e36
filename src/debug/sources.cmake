# The developer menu: a filterable list of named entries, and the entries this app offers in it.
target_sources(sseugi PRIVATE
    debug/DebugMenu.h debug/DebugMenu.cpp
    debug/DebugMenuListModel.h debug/DebugMenuListModel.cpp
    debug/DeveloperItems.h debug/DeveloperItems.cpp)
list(APPEND SSEUGI_QML_FILES debug/DebugMenuView.qml)
