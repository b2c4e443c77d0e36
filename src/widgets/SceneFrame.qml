import QtQuick
import Sseugi.Widgets

// The frame every scene sits in: the background, the scene's place while the menu pushes it
// aside, the menu and settings buttons in the top corners and an optional header. The scene's
// own items fill the content area, which starts below the header when there is one.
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
        x: 60
        y: 120
        width: root.width - 120
        node: root.headerLabel
    }
}
