# The practice quiz: its controller, its whole-letter drawing test and their screens.
target_sources(sseugi_screens PRIVATE
    practice/PracticeScenes.h practice/PracticeScenes.cpp
    practice/PracticeDrawManager.h practice/PracticeDrawManager.cpp
    practice/PracticeManager.h practice/PracticeManager.cpp)
list(APPEND SSEUGI_SCREENS_QML
    practice/PracticeScene.qml practice/PracticeDrawManagerView.qml practice/QuizButton.qml)
