# Content records, the learner's record, localisation, the course flow, the scene controller base
# and the settings shared between parts of the app.
target_sources(sseugi_core PRIVATE
    core/Content.h core/Content.cpp
    core/ContentChecker.h core/ContentChecker.cpp
    core/TranslationCheck.h core/TranslationCheck.cpp
    core/Userdata.h core/Userdata.cpp
    core/LearnerSettings.h core/LearnerSettings.cpp
    core/RecordWriter.h core/RecordWriter.cpp
    core/UserdataStore.h core/UserdataStore.cpp
    core/LearnerMemory.h core/LearnerMemory.cpp
    core/CourseFit.h core/CourseFit.cpp
    core/ProgressSummary.h core/ProgressSummary.cpp
    core/ProgressFile.h core/ProgressFile.cpp
    core/Localisation.h core/Localisation.cpp
    core/Course.h core/Course.cpp
    core/CoursePosition.h core/CoursePosition.cpp
    core/MenuHost.h
    core/PatternFolder.h core/PatternFolder.cpp
    core/CourseWords.h core/CourseWords.cpp
    core/PracticeWords.h core/PracticeWords.cpp
    core/SceneNames.h
    core/PracticeQuestion.h
    core/GlobalSettings.h core/GlobalSettings.cpp
    core/LocalisedText.h core/LocalisedText.cpp
    core/SceneController.h core/SceneController.cpp
    core/Flow.h
    core/Services.h core/Services.cpp
    core/AppManager.h core/AppManager.cpp)
