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
    readonly property PagedScreenManager pager: controller as PagedScreenManager

    Item {
        id: aboveArea
        anchors.fill: parent
    }

    CounterTints {
        counter: root.pager.PageProgCounter
        defaultColor: Theme.pageDot
        previousColor: Theme.pageDot
        currentColor: Theme.pageDotCurrent
    }

    Repeater {
        id: pages
        // Qt 6.4's tools do not see a list of nodes (QList<Node*>) as a QML list.
        model: root.pager.Pages // qmllint disable type
        // Qt 6.4's linter calls this file's ids unqualified inside a delegate or inline component.
        // qmllint disable unqualified
        delegate: Flickable {
            id: page
            objectName: "page" + index
            required property Node modelData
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
                target: root.pager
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
        // qmllint enable unqualified
    }

    CounterView {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: buttons.top
        anchors.bottomMargin: 50
        counter: root.pager.PageProgCounter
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
            enabled: root.pager.pageIndex > 0
            onClicked: root.pager.OnClickBackButton()
        }
        AppButton {
            objectName: "nextButton"
            primary: true
            tag: root.pager.pageIndex + 1 >= root.pager.pageCount ? root.finishTag : "BTN_NEXT"
            onClicked: root.pager.OnClickNextButton()
        }
    }
}
