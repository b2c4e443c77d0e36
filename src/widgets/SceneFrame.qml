import QtQuick
import Sseugi.Widgets

// The frame every scene sits in: the background, the scene's place while the menu pushes it
// aside, the menu and settings buttons in the top corners and an optional header. The scene's
// own items fill the content area, which starts below the header when there is one.
//
// A phone held sideways gets an across stage (StageLayout) for a scene that says it lays itself
// out across (`laysOutAcross`): 750 design units tall and 1334 or more wide. Its items read
// `across` and take their places again, never stretched: the header goes up between the corner
// buttons, a drawing area or a picture stands in a square on one side (`leadSide` across, the
// writing hand's side for a drawing area) and the texts and controls in the column beside it
// (`restX`, `restWidth`), and a column of text keeps to `readableWidth`. A scene that has not
// set `laysOutAcross` keeps its upright column, shrunk into the wide window.
Rectangle {
    id: root
    // The scene's controller. Its layout rectangle is where the menu's slide puts the scene; a
    // scene without a controller stays where it is.
    property SceneController controller: null
    // A label node shown as the header, centred at the top.
    property LabelNode headerLabel: null
    property bool showSettingsButton: true
    // Every scene with a controller has the menu button; the controller opens the menu.
    property bool showMenuButton: controller !== null
    default property alias content: contentArea.data
    // Set by a scene whose items follow `across`.
    property bool laysOutAcross: false
    readonly property bool across: laysOutAcross && StageLayout.across
    // Across: the square on the lead side, below the corner buttons, and the column beside it.
    readonly property real margin: 30
    readonly property real leadSide: Math.max(0, Math.min(height - StageLayout.cornerBand - margin,
                                                          width / 2 - margin))
    property bool leadOnRight: false
    readonly property real leadX: leadOnRight ? width - leadSide - margin : margin
    readonly property real restX: leadOnRight ? margin : leadSide + 2 * margin
    readonly property real restWidth: width - leadSide - 3 * margin
    // The widest a column of running text grows, in design units.
    readonly property real readableWidth: 1000
    onLaysOutAcrossChanged: StageLayout.sceneAcross = laysOutAcross
    Component.onCompleted: StageLayout.sceneAcross = laysOutAcross

    color: Theme.background
    // Set once complete: written as a binding, an upper-case name would read as an attached property.
    LocalisedText { id: menuName; Component.onCompleted: TextTag = "BTN_MENU" }
    LocalisedText { id: settingsName; Component.onCompleted: TextTag = "SETTINGS_TITLE" }
    x: controller ? controller.rect.anchoredX : 0

    // The corner buttons come first in the item tree, so that Tab and a screen reader meet them
    // before the scene's content, as a learner reads the screen from its top; they are drawn
    // above it.
    AppButton {
        objectName: "menuButton"
        z: 1
        visible: root.showMenuButton
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: 24
        implicitWidth: 96
        text: "☰"
        accessibleName: menuName.text
        onClicked: root.controller.OnClickMenuButton()
    }

    AppButton {
        objectName: "settingsButton"
        z: 1
        visible: root.showSettingsButton
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 24
        implicitWidth: 96
        text: "⚙"
        accessibleName: settingsName.text
        onClicked: AppManager.OnClickSettingsButton()
    }

    Item {
        id: contentArea
        anchors.fill: parent
        anchors.topMargin: header.visible ? header.y + header.height + 36 : 0
    }

    SceneHeader {
        id: header
        objectName: "headerLabel"
        // Across, between the corner buttons, where the upright stage has its own band.
        x: root.across ? 24 + 96 + 24 : 60
        y: root.across ? 24 + Math.max(0, (96 - height) / 2) : 120
        width: root.width - 2 * x
        node: root.headerLabel
    }
}
