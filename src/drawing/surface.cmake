# The drawing surface: input, held strokes, their widgets and recognition on a worker thread.
target_sources(sseugi PRIVATE drawing/DrawingSurface.h drawing/DrawingSurface.cpp)
list(APPEND SSEUGI_QML_FILES drawing/DrawingSurfaceView.qml)
