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

    // A step of the time, named by what it does ("One hour later"); locked where the time may
    // not go, and then read as disabled.
    component StepButton: AppButton {
        id: step
        property Node node
        property string sign
        objectName: node ? node.name : ""
        implicitWidth: 120
        implicitHeight: 96
        radius: 24
        primary: true
        text: sign
        enabled: node ? node.interactable : false
        onClicked: node.click()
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
        // The row reads the whole time.
        Accessible.ignored: true
    }

    Text {
        objectName: "notifDay"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: root.panel && root.panel.DayLabel ? root.panel.DayLabel.text : ""
        color: Theme.softInk
        font.family: Theme.fontFamily
        font.pixelSize: Theme.headerSize
        Accessible.ignored: true
    }
    TextLabel { id: timeName; tag: "A11Y_REMINDER_TIME"; visible: false }
    TextLabel { id: hourLater; tag: "A11Y_HOUR_LATER"; visible: false }
    TextLabel { id: hourEarlier; tag: "A11Y_HOUR_EARLIER"; visible: false }
    TextLabel { id: minsLater; tag: "A11Y_MINS_LATER"; visible: false }
    TextLabel { id: minsEarlier; tag: "A11Y_MINS_EARLIER"; visible: false }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 24
        // The day and the time, read as one: "Reminder: Today, 18:30".
        Accessible.role: Accessible.StaticText
        Accessible.name: timeName.plainText + ": "
                         + (root.panel && root.panel.DayLabel ? root.panel.DayLabel.plainText + ", " : "")
                         + (root.panel ? root.panel.HoursLabel.plainText + ":" + root.panel.MinsLabel.plainText : "")
        Column {
            spacing: 8
            StepButton { anchors.horizontalCenter: parent.horizontalCenter; node: root.panel ? root.panel.PlusHourBtn : null; sign: "+"; accessibleName: hourLater.plainText }
            Digits { objectName: "notifHours"; node: root.panel ? root.panel.HoursLabel : null }
            StepButton { anchors.horizontalCenter: parent.horizontalCenter; node: root.panel ? root.panel.MinusHourBtn : null; sign: "−"; accessibleName: hourEarlier.plainText }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: ":"
            Accessible.ignored: true
            color: Theme.ink
            font.family: Theme.fontFamily
            font.pixelSize: 96
            font.bold: true
        }
        Column {
            spacing: 8
            StepButton { anchors.horizontalCenter: parent.horizontalCenter; node: root.panel ? root.panel.PlusMinsBtn : null; sign: "+"; accessibleName: minsLater.plainText.replace("<NUM>", root.panel ? root.panel.minsInterval : "") }
            Digits { objectName: "notifMins"; node: root.panel ? root.panel.MinsLabel : null }
            StepButton { anchors.horizontalCenter: parent.horizontalCenter; node: root.panel ? root.panel.MinusMinsBtn : null; sign: "−"; accessibleName: minsEarlier.plainText.replace("<NUM>", root.panel ? root.panel.minsInterval : "") }
        }
    }
}
