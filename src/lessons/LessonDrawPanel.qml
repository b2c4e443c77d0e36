import QtQuick
import Sseugi

// The lesson's drawing phase, made the first time it shows and then kept: a learner opens the
// lesson on its page, so the page's first frame does not wait for a drawing area nobody sees yet.
// Its size is the controller's from the start (the view lays the phase out before it opens), and
// until it is made the places it offers the scene are those of its whole frame.
Loader {
    id: root
    property DrawManager panel
    property bool across: false
    readonly property DrawManagerView view: item as DrawManagerView
    readonly property real columnX: view ? view.columnX : 0
    readonly property real columnWidth: view ? view.columnWidth : width
    readonly property real roomBottom: view ? view.roomBottom : height
    // Set for good by the first showing, not bound to it: the phase keeps its state when hidden.
    active: false
    Connections {
        target: root.panel
        function onActiveChanged() { if (root.panel.active) root.active = true }
    }
    Component.onCompleted: {
        if (!panel)
            return
        panel.size = Qt.size(width, height)
        if (panel.active)
            active = true
    }
    // Qt 6.4's linter calls this file's ids unqualified inside a delegate or inline component.
    // qmllint disable unqualified
    sourceComponent: DrawManagerView {
        objectName: "drawPanel"
        across: root.across
        panel: root.panel
    }
    // qmllint enable unqualified
}
