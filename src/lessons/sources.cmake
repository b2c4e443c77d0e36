# The course's scenes: intros, bonus lesson, course end, lesson outro.
target_sources(sseugi PRIVATE
    lessons/LessonScenes.h lessons/LessonScenes.cpp
    lessons/CourseScreens.h lessons/CourseScreens.cpp
    lessons/LessonOutro.h lessons/LessonOutro.cpp
    lessons/DrawingLessonManager.h lessons/DrawingLessonManager.cpp)
list(APPEND SSEUGI_QML_FILES
    lessons/AppIntroScene.qml lessons/BonusLessonScene.qml lessons/LessonIntroScene.qml
    lessons/AppOutroScene.qml lessons/LessonOutroScene.qml
    lessons/PagedScreen.qml lessons/DrawingLessonScene.qml)
