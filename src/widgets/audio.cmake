# Audio playback through one channel, and the clip buttons built on it.
target_sources(sseugi PRIVATE
    widgets/AudioManager.h widgets/AudioManager.cpp
    widgets/ClipButtons.h widgets/ClipButtons.cpp)
list(APPEND SSEUGI_QML_FILES widgets/PlayClipButtonView.qml)
