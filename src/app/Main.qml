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
        // for them. They are named by URL rather than written inline, so that their QML (the
        // menu, its rows and what they use) is compiled then too, not with the window.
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
            source: "qrc:/qt/qml/Sseugi/menu/AppMenuView.qml"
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
            source: "qrc:/qt/qml/Sseugi/debug/DebugMenuView.qml"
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
        // nothing is heard. It takes no input and goes by itself, and it stands at the foot of
        // the stage, raised just clear of what the learner can press there: the lowest band of
        // the stage clear of every control and drawing area of the scene shown, or, where none
        // is (across, a drawing area beside its buttons), the lowest clear place in one half of
        // the stage; over the foot itself only when nothing is clear.
        Rectangle {
            id: silenceNotice
            objectName: "silenceNotice"
            visible: AudioManager.silenceNoticeShown
            x: spanX
            y: place
            width: spanWidth
            height: half ? halfHeight : fullHeight
            readonly property real fullHeight: fullMeasure.implicitHeight + 40
            readonly property real halfWidth: (parent.width - 72) / 2
            readonly property real halfHeight: halfMeasure.implicitHeight + 40
            property real spanX: 24
            property real spanWidth: parent.width - 48
            property bool half: false
            radius: 24
            color: Theme.ink
            Accessible.role: Accessible.AlertMessage
            Accessible.name: noticeText.plainText
            property real place: parent.height - height - 24
            // The parts of the stage a press lands on: what takes the keyboard's focus (every
            // control and drawing area does), cut to what shows of it.
            function pressables() {
                const out = []
                const walk = (item, clip) => {
                    if (!item.visible || item.opacity === 0)
                        return
                    let r = item.mapToItem(stage, 0, 0, item.width, item.height)
                    if (clip)
                        r = Qt.rect(Math.max(r.x, clip.x), Math.max(r.y, clip.y),
                                    Math.min(r.x + r.width, clip.x + clip.width) - Math.max(r.x, clip.x),
                                    Math.min(r.y + r.height, clip.y + clip.height) - Math.max(r.y, clip.y))
                    if (item.activeFocusOnTab && item.enabled && r.width > 0 && r.height > 0)
                        out.push(r)
                    const inner = item.clip ? r : clip
                    if (inner && (inner.width <= 0 || inner.height <= 0))
                        return
                    for (let i = 0; i < item.children.length; ++i)
                        walk(item.children[i], inner)
                }
                if (sceneLoader.item)
                    walk(sceneLoader.item, null)
                return out
            }
            function findPlace() {
                const taken = pressables()
                const spans = [[24, stage.width - 48, false],
                               [24, halfWidth, true],
                               [48 + halfWidth, halfWidth, true]]
                for (const [left, wide, inHalf] of spans) {
                    const tall = inHalf ? halfHeight : fullHeight
                    const clear = top => taken.every(r => r.y >= top + tall || r.y + r.height <= top
                                                          || r.x >= left + wide || r.x + r.width <= left)
                    for (let top = stage.height - tall - 24; top >= 24; top -= 12) {
                        if (clear(top)) {
                            spanX = left
                            spanWidth = wide
                            half = inHalf
                            place = top
                            return
                        }
                    }
                }
                spanX = 24
                spanWidth = stage.width - 48
                half = false
                place = stage.height - fullHeight - 24
            }
            // The scene lays itself out again when the stage turns, its rows and columns just
            // before the next frame: the band is looked for again once they stand.
            property bool placeDue: false
            function placeAgain() {
                if (visible) {
                    findPlace()
                    placeDue = true
                }
            }
            onVisibleChanged: placeAgain()
            onFullHeightChanged: placeAgain()
            onHalfHeightChanged: placeAgain()
            Connections {
                target: stage
                function onWidthChanged() { silenceNotice.placeAgain() }
                function onHeightChanged() { silenceNotice.placeAgain() }
            }
            Connections {
                target: win
                function onAfterAnimating() {
                    if (silenceNotice.placeDue) {
                        silenceNotice.placeDue = false
                        silenceNotice.findPlace()
                    }
                }
            }
            TextLabel {
                id: noticeText
                anchors.centerIn: parent
                width: parent.width - 48
                tag: "SOUND_OFF_NOTICE"
                color: Theme.card
                font.pixelSize: 26
                Accessible.ignored: true
            }
            // How tall the notice stands across the stage and in half of it, before it is put
            // there.
            TextLabel {
                id: fullMeasure
                visible: false
                width: silenceNotice.parent.width - 96
                tag: "SOUND_OFF_NOTICE"
                font.pixelSize: 26
                Accessible.ignored: true
            }
            TextLabel {
                id: halfMeasure
                visible: false
                width: silenceNotice.halfWidth - 48
                tag: "SOUND_OFF_NOTICE"
                font.pixelSize: 26
                Accessible.ignored: true
            }
        }

        Repeater {
            id: dialogs
            // Qt 6.4's tools do not see a list of nodes (QList<Node*>) as a QML list.
            model: AppManager.overlay.children // qmllint disable type
            // The dialog's look is compiled when the first dialog opens, not with the window:
            // named by URL, its QML (the panels, their pictures and bars) waits until then.
            delegate: Loader {
                required property Node modelData
                anchors.fill: parent
                Component.onCompleted: setSource("qrc:/qt/qml/Sseugi/Widgets/widgets/AlertDialogView.qml",
                                                 { dialog: modelData as AlertDialog })
            }
        }
    }

    Component.onCompleted: AppManager.Start()
}
