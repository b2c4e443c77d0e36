# The course's scenes: intros, the lesson and its stages, bonus lesson, course end, lesson outro.
target_sources(sseugi_screens PRIVATE
    lessons/LessonScenes.h lessons/LessonScenes.cpp
    lessons/CourseScreens.h lessons/CourseScreens.cpp
    lessons/LessonOutro.h lessons/LessonOutro.cpp
    lessons/LessonStages.h lessons/LessonStages.cpp
    lessons/LessonPanels.h lessons/LessonPanels.cpp
    lessons/LessonManager.h lessons/LessonManager.cpp
    lessons/LessonManagerVela.h lessons/LessonManagerVela.cpp
    lessons/WordsManager.h lessons/WordsManager.cpp)
list(APPEND SSEUGI_SCREENS_QML
    lessons/AppIntroScene.qml lessons/BonusLessonScene.qml lessons/LessonIntroScene.qml
    lessons/AppOutroScene.qml lessons/LessonOutroScene.qml
    lessons/PagedScreen.qml lessons/LessonScene.qml lessons/LessonPlainView.qml
    lessons/LessonVelaView.qml lessons/LessonStagePopups.qml lessons/LessonThumbnails.qml
    lessons/LessonHeaderBlock.qml lessons/LessonScrollArea.qml lessons/LessonButton.qml
    lessons/LessonPrimitivesBlock.qml lessons/SpokenExampleView.qml lessons/WordsScene.qml lessons/LessonDrawPanel.qml)
