import QtQuick
import Sseugi.Widgets

// A levelled experience bar: the fill scales from the left, the star spins with it.
Item {
    id: root
    property ProgBar bar
    // What the bar measures (a script, a letter), said before its level.
    property string label: ""
    implicitWidth: 500
    implicitHeight: 64
    // The level is what the bar says; the star and the fill only show it.
    Accessible.role: Accessible.ProgressBar
    Accessible.name: bar ? (label !== "" ? label + ": " : "")
                           + levelName.plainText.replace("<NUM>", bar.LevelLabel.plainText) : ""
    LocalisedText { id: levelName; Component.onCompleted: TextTag = "A11Y_LEVEL" }
    Rectangle {
        id: track
        anchors.left: star.right
        anchors.leftMargin: 16
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        height: 28
        radius: height / 2
        color: Theme.line
        Rectangle {
            height: parent.height
            width: parent.width
            radius: parent.radius
            color: Theme.accentDark
            transform: Scale { xScale: root.bar ? root.bar.BarRT.scaleX : 0 }
        }
    }
    Image {
        id: star
        width: root.height
        height: root.height
        source: "image://asset/Pictures/UI/star?tint=" + String(Theme.accentDark).substring(1)
        sourceSize.width: Math.round(width)
        sourceSize.height: Math.round(height)
        rotation: root.bar ? root.bar.StarRT.rotation : 0
        Accessible.ignored: true
        Text {
            anchors.centerIn: parent
            text: root.bar ? root.bar.LevelLabel.text : ""
            color: Theme.textOnAccentDark
            font.bold: true
            font.family: Theme.fontFamily
            font.pixelSize: root.height * 0.4
            rotation: -parent.rotation
            Accessible.ignored: true
        }
    }
}
