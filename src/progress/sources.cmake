# The Progress screen (the letters' grid, the charts, the streak and time) and the export and
# import of the learner's progress it shares with the settings screen.
target_sources(sseugi_screens PRIVATE
    progress/ProgressGrid.h progress/ProgressGrid.cpp
    progress/ProgressManager.h progress/ProgressManager.cpp
    progress/ProgressTransfer.h progress/ProgressTransfer.cpp
    progress/ProgressScenes.h progress/ProgressScenes.cpp)
list(APPEND SSEUGI_SCREENS_QML progress/ProgressScene.qml progress/ProgressChart.qml
    progress/ProgressLegend.qml progress/KnowledgeMark.qml progress/ProgressFileDialogs.qml)
