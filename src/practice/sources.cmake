# The practice quiz: its controller, its whole-letter drawing test and their screens.
target_sources(sseugi PRIVATE
    practice/PracticeScenes.h practice/PracticeScenes.cpp
    practice/PracticeDrawManager.h practice/PracticeDrawManager.cpp
    practice/PracticeManager.h practice/PracticeManager.cpp)
list(APPEND SSEUGI_QML_FILES
    practice/PracticeScene.qml practice/PracticeDrawManagerView.qml practice/QuizButton.qml)
