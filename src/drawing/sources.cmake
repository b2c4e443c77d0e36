# Stroke diagrams, the drawing surface and the drawing phase (the recogniser has its own list).
target_sources(sseugi_drawing PRIVATE
    drawing/TemplateCopy.h drawing/Diagram.h drawing/Diagram.cpp
    drawing/PatternLines.h drawing/PatternLines.cpp
    drawing/Moji.h drawing/Moji.cpp
    drawing/GestureThumbnail.h drawing/GestureThumbnail.cpp
    drawing/StrokeDiagram.h drawing/StrokeDiagram.cpp
    drawing/PrimsDiagram.h drawing/PrimsDiagram.cpp
    drawing/ReferenceStroke.h drawing/ReferenceStroke.cpp
    drawing/HeldStroke.h drawing/RecognitionResult.h drawing/RecognitionResult.cpp
    drawing/RecognitionRunner.h drawing/RecognitionRunner.cpp
    drawing/DrawingSurface.h drawing/DrawingSurface.cpp
    drawing/StrokeJudge.h drawing/StrokeJudge.cpp drawing/StrokeRecorder.h drawing/StrokeRecorder.cpp
    drawing/WorkerShared.h
    drawing/DrawingResult.h drawing/DrawingFeedback.h drawing/DrawingFeedback.cpp
    drawing/DrawPhaseStoryPanel.h drawing/DrawPhaseStoryPanel.cpp
    drawing/StrokeStage.h drawing/StrokeStage.cpp
    drawing/DrawManager.h drawing/DrawManager.cpp drawing/DrawingHelpers.h
    drawing/WordDrawManager.h drawing/WordDrawManager.cpp)
list(APPEND SSEUGI_DRAWING_QML
    drawing/DiagramImage.qml drawing/MojiView.qml drawing/StrokeDiagramView.qml
    drawing/PrimsDiagramView.qml drawing/SurfaceInk.qml drawing/DrawingSurfaceView.qml
    drawing/DrawingSurfaceHost.qml drawing/DrawingFeedbackView.qml drawing/DrawManagerView.qml
    drawing/DrawPhaseStoryPanelView.qml drawing/WordDrawManagerView.qml)
