import QtQuick
import Sseugi

// The app's picture, name, words and version, and the way back. Across, the picture stands in the
// square on the left and the texts scroll in the column beside it, above Back.
SceneFrame {
    id: frame
    showSettingsButton: false
    laysOutAcross: true

    Image {
        id: icon
        readonly property real side: frame.across ? Math.min(360, frame.leadSide - 60) : 220
        x: frame.across ? frame.leadX + (frame.leadSide - side) / 2 : StageLayout.centred(parent.width, side)
        y: frame.across ? StageLayout.cornerBand + (frame.leadSide - side) / 2 : 120
        width: side
        height: side
        source: "image://asset/Pictures/icon"
        sourceSize.width: side
        sourceSize.height: side
        // The title beside it names the app.
        Accessible.ignored: true
    }

    Flickable {
        id: page
        objectName: "aboutPage"
        readonly property real startY: frame.across ? StageLayout.cornerBand : icon.y + icon.height + 40
        x: frame.across ? frame.restX : 60
        y: startY
        width: frame.across ? frame.restWidth : parent.width - 120
        // Upright the words may run on beside Back, as they always have; across they end above it.
        height: Math.max(0, (frame.across ? backButton.y - 30 : parent.height - 60) - startY)
        contentWidth: width
        contentHeight: column.height
        // A text that fits reads as it stands; a longer one scrolls above Back.
        clip: contentHeight > height
        interactive: clip
        boundsBehavior: Flickable.StopAtBounds
        FocusInView { flickable: page; blocks: column }
        Column {
            id: column
            width: page.width
            spacing: 40
            TextLabel {
                width: parent.width
                tag: "ABOUT_TITLE"
                font.pixelSize: Theme.titleSize
                font.bold: true
                horizontalAlignment: Text.AlignHCenter
            }
            TextLabel {
                width: parent.width
                tag: "ABOUT_BODY"
            }
            Text {
                width: parent.width
                text: "v" + AppManager.version
                color: Theme.softInk
                font.family: Theme.fontFamily
                font.pixelSize: Theme.bodySize
                horizontalAlignment: Text.AlignHCenter
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
    AppButton {
        id: backButton
        objectName: "backButton"
        x: frame.across ? frame.restX + (frame.restWidth - width) / 2 : StageLayout.centred(parent.width, width)
        y: parent.height - height - (frame.across ? 40 : 80)
        tag: "BTN_BACK"
        primary: true
        onClicked: AppManager.ReturnToBookmark()
    }
}
