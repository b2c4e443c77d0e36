import QtQuick
import Sseugi

// How to reach us: the address as text, to read or to copy, whatever the device can open.
// Across, the title and the words stand on the left, the address, Copy and Back on the right.
SceneFrame {
    id: frame
    controller: ContactManager { id: ctrl }
    laysOutAcross: true

    // Across: the title and the words, under the corner buttons.
    TurnSlot {
        id: acrossIntro
        x: frame.leadX + 30
        y: StageLayout.cornerBand
        width: frame.leadSide - 30
    }

    Flickable {
        id: page
        objectName: "contactPage"
        x: frame.across ? frame.restX : 0
        y: frame.across ? StageLayout.cornerBand : 140
        width: frame.across ? frame.restWidth : parent.width
        height: Math.max(0, (frame.across ? backButton.y - 30 : parent.height - 200) - y)
        contentWidth: width
        contentHeight: column.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        FocusInView { flickable: page; blocks: column }

        Column {
            id: column
            x: frame.across ? 30 : 60
            width: page.width - 2 * x
            spacing: 40
            TurnSlot {
                id: uprightIntro
                width: parent.width
                Column {
                    parent: frame.across ? acrossIntro : uprightIntro
                    width: parent.width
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
                }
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
        id: backButton
        objectName: "backButton"
        x: frame.across ? frame.restX + (frame.restWidth - width) / 2 : StageLayout.centred(parent.width, width)
        y: parent.height - height - (frame.across ? 40 : 80)
        tag: "BTN_BACK"
        onClicked: ctrl.OnClickBackButton()
    }
}
