# Start-up wiring: the only folder that knows every layer.
target_sources(sseugi_app PRIVATE
    app/AppContext.h app/AppContext.cpp
    app/AccessibleItems.h app/AccessibleItems.cpp app/AppRunner.h app/AppRunner.cpp)
list(APPEND SSEUGI_APP_QML app/Main.qml)
