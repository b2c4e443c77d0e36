import QtQuick
import Sseugi

// How to reach us: the address as text, to read or to copy, whatever the device can open.
SceneFrame {
    controller: ContactManager { id: ctrl }

    Flickable {
        id: page
        anchors.fill: parent
        anchors.topMargin: 140
        anchors.bottomMargin: 200
        contentWidth: width
        contentHeight: column.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            x: 60
            width: page.width - 120
            spacing: 40
            TextLabel {
                width: parent.width
                tag: "POPUP_CONTACT_HEADER"
                font.pixelSize: Theme.titleSize
                font.bold: true
                Accessible.role: Accessible.Heading
            }
            TextLabel {
                width: parent.width
                tag: "CONTACT_BODY"
            }
            Rectangle {
                width: parent.width
                height: address.height + 56
                radius: 24
                color: Theme.card
                border.color: Theme.line
                border.width: 3
                RichLabel {
                    id: address
                    objectName: "addressLabel"
                    anchors.centerIn: parent
                    width: parent.width - 48
                    node: ctrl.AddressLabel
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: Theme.headerSize
                    font.bold: true
                    wrapMode: Text.WrapAnywhere
                }
            }
            AppButton {
                objectName: "copyButton"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(implicitWidth, parent.width)
                tag: "CONTACT_COPY"
                primary: true
                onClicked: ctrl.OnClickCopyButton()
            }
            RichLabel {
                objectName: "copyResultLabel"
                width: parent.width
                node: ctrl.CopyResultLabel
                horizontalAlignment: Text.AlignHCenter
                color: Theme.softInk
            }
        }
    }

    AppButton {
        objectName: "backButton"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 80
        tag: "BTN_BACK"
        onClicked: ctrl.OnClickBackButton()
    }
}
