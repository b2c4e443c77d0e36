target_sources(sseugi PRIVATE
    widgets/AlertDialog.h widgets/AlertDialog.cpp
    widgets/Counters.h widgets/Counters.cpp
    widgets/GlobalSettings.h widgets/GlobalSettings.cpp
    practice/PracticeQuestion.h)
list(APPEND SSEUGI_QML_FILES
    widgets/AlertDialogView.qml widgets/CounterView.qml widgets/ProgBarView.qml widgets/RichLabel.qml)
