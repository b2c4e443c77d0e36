# Stroke diagrams: the whole character, the stroke-order and primitive diagrams, the guide marker.
target_sources(sseugi PRIVATE
    drawing/Diagrams.h drawing/Diagrams.cpp)
list(APPEND SSEUGI_QML_FILES
    drawing/DiagramImage.qml drawing/MojiView.qml drawing/StrokeDiagramView.qml drawing/PrimsDiagramView.qml)
