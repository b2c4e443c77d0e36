import QtQuick
import QtQuick.Window
import Sseugi

// The first scene: it holds the app flow controller's view, the menu's fade and touch filter, and
// the dialogs; the scenes are loaded into it by name.
Window {
    id: win
    width: 420
    height: 747
    minimumWidth: 240
    minimumHeight: 320
    visible: true
    title: "Sseugi"
    color: Theme.background

    Binding {
        target: StageLayout
        property: "windowAcross"
        value: win.width > win.height && stage.uprightFit < StageLayout.readableFit
    }

    Item {
        id: stage
        objectName: "stage"
        // Design units per window pixel follow the narrower fit, and the stage takes the whole
        // window in those units: a taller phone gets a taller stage instead of bands above and
        // below. A wide desktop window keeps the lines of text to a readable width. Across
        // (StageLayout), the stage's short side is the design's 750 units instead, and the scene
        // lays itself out again for the wide stage.
        readonly property real uprightFit: Math.min(win.width / Theme.designWidth,
                                                    win.height / Theme.designHeight)
        readonly property bool across: StageLayout.across
        readonly property real fit: across ? Math.min(win.width / Theme.designHeight,
                                                      win.height / Theme.designWidth)
                                           : uprightFit
        width: Math.min(win.width / fit, across ? StageLayout.maxAcrossWidth : Theme.maxStageWidth)
        height: win.height / fit
        x: (win.width - width * fit) / 2
        y: 0
        transformOrigin: Item.TopLeft
        scale: fit
        clip: true

        Loader {
            id: sceneLoader
            objectName: "sceneLoader"
            anchors.fill: parent
            asynchronous: false
            source: SceneManager.activeUrl
            // What an open menu or dialog covers takes no input and no Tab stop: the keyboard and
            // the screen reader stay in what is in front.
            enabled: !AppMenu.isOpen && !dialogs.count
        }

        // The menus are made the first time they open, and kept: the first frame does not wait
        // for them.
        // Once made they stay: the first opening sets `active` for good. Set from the opening,
        // not bound to it with the loader's own state, which would be a binding loop.
        Loader {
            id: menuLoader
            objectName: "menuLoader"
            anchors.fill: parent
            enabled: !dialogs.count
            active: AppMenu.root.active
            Connections {
                target: AppMenu.root
                function onActiveChanged() { if (AppMenu.root.active) menuLoader.active = true }
            }
            sourceComponent: AppMenuView {}
        }

        Loader {
            id: debugMenuLoader
            objectName: "debugMenuLoader"
            anchors.fill: parent
            active: DebugMenu.overlay.active
            Connections {
                target: DebugMenu.overlay
                function onActiveChanged() { if (DebugMenu.overlay.active) debugMenuLoader.active = true }
            }
            sourceComponent: DebugMenuView {}
        }

        Rectangle {
            id: fade
            anchors.fill: parent
            readonly property ImageNode node: AppMenu.fadePanel
            visible: AppMenu.root.active && node.active && node.alpha > 0
            color: node.color
        }

        MouseArea {
            // Swallows touches while the menu animates.
            anchors.fill: parent
            visible: AppMenu.root.active && AppMenu.touchFilter.active
        }

        // Said once a run, the first time a sound is asked for without an audio output: why
        // nothing is heard. It takes no input, so that what lies under it stays pressable, and
        // goes by itself.
        Rectangle {
            id: silenceNotice
            objectName: "silenceNotice"
            visible: AudioManager.silenceNoticeShown
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 24
            width: parent.width - 48
            height: noticeText.implicitHeight + 40
            radius: 24
            color: Theme.ink
            Accessible.role: Accessible.AlertMessage
            Accessible.name: noticeText.plainText
            TextLabel {
                id: noticeText
                anchors.centerIn: parent
                width: parent.width - 48
                tag: "SOUND_OFF_NOTICE"
                color: Theme.card
                font.pixelSize: 26
                Accessible.ignored: true
            }
        }

        Repeater {
            id: dialogs
            // Qt 6.4's tools do not see a list of nodes (QList<Node*>) as a QML list.
            model: AppManager.overlay.children // qmllint disable type
            delegate: AlertDialogView {
                required property Node modelData
                anchors.fill: parent
                dialog: modelData as AlertDialog
            }
        }
    }

    Component.onCompleted: AppManager.Start()
}
