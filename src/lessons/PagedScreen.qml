import QtQuick
import Sseugi

// A paged screen: one scrollable page of title and body per page node, a page counter, and back
// and next buttons. The texts come from the tags <tagPrefix><n>_TITLE and <tagPrefix><n>_BODY.
SceneFrame {
    id: root
    property string tagPrefix
    property string finishTag: "BTN_NEXT"
    // Where the pages begin; a screen that shows something above a page moves it down.
    property real pageTop: 160
    // What a screen puts above its pages; declared first so that Tab and the screen reader meet
    // it before the page and its buttons, as the eye does.
    default property alias above: aboveArea.data

    Item {
        id: aboveArea
        anchors.fill: parent
    }

    CounterTints {
        counter: root.controller.PageProgCounter
        defaultColor: Theme.pageDot
        previousColor: Theme.pageDot
        currentColor: Theme.pageDotCurrent
    }

    Repeater {
        id: pages
        model: root.controller.Pages
        delegate: Flickable {
            id: page
            objectName: "page" + index
            required property var modelData
            required property int index
            visible: modelData.active
            x: 60
            y: root.pageTop
            width: root.width - 120
            height: root.height - root.pageTop - 260
            contentHeight: column.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Connections {
                target: root.controller
                function onPageShown(shown) {
                    if (shown === page.index)
                        page.contentY = 0
                }
            }
            Column {
                id: column
                width: parent.width
                spacing: 40
                TextLabel {
                    width: parent.width
                    tag: root.tagPrefix + (page.index + 1) + "_TITLE"
                    font.pixelSize: Theme.titleSize
                    font.bold: true
                }
                TextLabel {
                    width: parent.width
                    tag: root.tagPrefix + (page.index + 1) + "_BODY"
                    lineHeight: 1.2
                }
            }
        }
    }

    CounterView {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: buttons.top
        anchors.bottomMargin: 50
        counter: root.controller.PageProgCounter
        height: 28
    }

    Row {
        id: buttons
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 80
        spacing: 30
        AppButton {
            objectName: "backButton"
            tag: "BTN_BACK"
            enabled: root.controller.pageIndex > 0
            onClicked: root.controller.OnClickBackButton()
        }
        AppButton {
            objectName: "nextButton"
            primary: true
            tag: root.controller.pageIndex + 1 >= root.controller.pageCount ? root.finishTag : "BTN_NEXT"
            onClicked: root.controller.OnClickNextButton()
        }
    }
}
