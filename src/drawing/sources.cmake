# Stroke diagrams and the drawing surface (the recogniser has its own list).
target_sources(sseugi PRIVATE
    drawing/Diagrams.h drawing/Diagrams.cpp
    drawing/DrawingSurface.h drawing/DrawingSurface.cpp)
list(APPEND SSEUGI_QML_FILES
    drawing/DiagramImage.qml drawing/MojiView.qml drawing/StrokeDiagramView.qml
    drawing/PrimsDiagramView.qml drawing/DrawingSurfaceView.qml)
