import QtQuick
import Sseugi

// The lesson scene: the extended view for a letter of the Hangul course, the plain one for kana.
Item {
    id: root
    LessonSceneChoice { id: choice }
    Loader {
        anchors.fill: parent
        sourceComponent: choice.extended ? velaView : plainView
    }
    Component { id: velaView; LessonVelaView {} }
    Component { id: plainView; LessonPlainView {} }
}
