# The thin layer over Qt: nodes, polylines, sequences, the clock, assets and bounded file reads,
# rich text, scene loading.
target_sources(sseugi_platform PRIVATE
    platform/Node.h platform/Node.cpp
    platform/NodeListModel.h platform/NodeListModel.cpp
    platform/Polyline.h platform/Polyline.cpp
    platform/PainterNode.h platform/PainterNode.cpp
    platform/Sequence.h platform/Sequence.cpp
    platform/Clock.h platform/Clock.cpp
    platform/RichText.h platform/RichText.cpp
    platform/Assets.h platform/Assets.cpp
    platform/SafeFile.h platform/SafeFile.cpp
    platform/SceneManager.h platform/SceneManager.cpp
    platform/QmlSingleton.h platform/QmlSingleton.cpp
    platform/Log.h platform/Log.cpp
    platform/Paths.h platform/Paths.cpp
    platform/StartReport.h platform/StartReport.cpp)
