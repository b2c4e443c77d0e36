target_sources(sseugi PRIVATE
    lessons/SceneController.h lessons/SceneController.cpp
    lessons/CourseScreens.h lessons/CourseScreens.cpp)
list(APPEND SSEUGI_QML_FILES
    lessons/AppIntroScene.qml lessons/BonusLessonScene.qml lessons/LessonIntroScene.qml
    lessons/AppOutroScene.qml lessons/NotBuiltScene.qml lessons/PagedScreen.qml)
