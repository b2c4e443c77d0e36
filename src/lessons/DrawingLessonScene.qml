import QtQuick
import Sseugi

// The lesson while it is only its drawing phase: the character's romanisation on top and the
// drawing panel below it.
SceneFrame {
    id: frame
    controller: DrawingLessonManager { id: ctrl }
    CounterTints { counter: ctrl.DrawPanel.CompletedRepCounter }

    DrawManagerView {
        objectName: "drawPanel"
        anchors.fill: parent
        anchors.topMargin: 130
        anchors.bottomMargin: 40
        panel: ctrl.DrawPanel
    }
}
