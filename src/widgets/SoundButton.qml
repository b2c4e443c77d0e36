import QtQuick
import Sseugi

// A button that plays a letter's sound: the play icon, and for the slower replay the icon with
// "0.75×" beside it. It names what it plays (`accessibleName`, set by the screen).
AppButton {
    id: root
    property bool slow: false
    implicitWidth: slow ? 150 : 96
    text: ""

    Row {
        anchors.centerIn: parent
        spacing: 4
        Image {
            anchors.verticalCenter: parent.verticalCenter
            width: root.slow ? 36 : 48
            height: width
            source: "image://asset/Pictures/UI/play?tint=" + String(Theme.accentDark).substring(1)
            sourceSize.width: Math.round(width)
            sourceSize.height: Math.round(height)
            Accessible.ignored: true
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.slow
            text: "0.75×"
            font.family: Theme.fontFamily
            font.pixelSize: 26
            font.bold: true
            color: Theme.accentDark
            Accessible.ignored: true
        }
    }
}
