import QtQuick
import Sseugi.Widgets

// The reminder panel inside the dialog card: the day, then hours and minutes, each with a plus
// button above and a minus button below, big enough for a thumb.
Column {
    id: root
    // The dialog's SetNotifPanel node.
    property SetNotifPanel panel
    visible: panel ? panel.active : false
    spacing: 12

    component StepButton: Rectangle {
        id: step
        property Node node
        property string sign
        width: 120
        height: 96
        radius: 24
        color: area.pressed ? Theme.accentPressed : Theme.accent
        opacity: node && node.interactable ? 1 : 0.4
        Accessible.role: Accessible.Button
        Accessible.name: sign
        Text {
            anchors.centerIn: parent
            text: step.sign
            color: Theme.textOnAccent
            font.family: Theme.fontFamily
            font.pixelSize: 56
            font.bold: true
        }
        MouseArea {
            id: area
            objectName: step.node ? step.node.name : ""
            anchors.fill: parent
            enabled: step.node ? step.node.interactable : false
            onClicked: step.node.click()
        }
    }

    component Digits: Text {
        property LabelNode node
        width: 160
        horizontalAlignment: Text.AlignHCenter
        text: node ? node.text : ""
        color: Theme.ink
        font.family: Theme.fontFamily
        font.pixelSize: 96
        font.bold: true
    }

    Text {
        objectName: "notifDay"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: root.panel && root.panel.DayLabel ? root.panel.DayLabel.text : ""
        color: Theme.softInk
        font.family: Theme.fontFamily
        font.pixelSize: Theme.headerSize
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 24
        Column {
            spacing: 8
            StepButton { anchors.horizontalCenter: parent.horizontalCenter; node: root.panel ? root.panel.PlusHourBtn : null; sign: "+" }
            Digits { objectName: "notifHours"; node: root.panel ? root.panel.HoursLabel : null }
            StepButton { anchors.horizontalCenter: parent.horizontalCenter; node: root.panel ? root.panel.MinusHourBtn : null; sign: "−" }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: ":"
            color: Theme.ink
            font.family: Theme.fontFamily
            font.pixelSize: 96
            font.bold: true
        }
        Column {
            spacing: 8
            StepButton { anchors.horizontalCenter: parent.horizontalCenter; node: root.panel ? root.panel.PlusMinsBtn : null; sign: "+" }
            Digits { objectName: "notifMins"; node: root.panel ? root.panel.MinsLabel : null }
            StepButton { anchors.horizontalCenter: parent.horizontalCenter; node: root.panel ? root.panel.MinusMinsBtn : null; sign: "−" }
        }
    }
}
