# The lesson outro screen.
target_sources(sseugi PRIVATE
    lessons/LessonOutro.h lessons/LessonOutro.cpp)
list(APPEND SSEUGI_QML_FILES
    lessons/LessonOutroScene.qml)
