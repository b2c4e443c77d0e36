target_sources(sseugi PRIVATE menu/AppMenu.h menu/AppMenu.cpp)
