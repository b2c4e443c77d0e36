import QtQuick
import Sseugi

// A paged screen: one scrollable page of title and body per page node, a page counter, and back
// and next buttons. The texts come from the tags <tagPrefix><n>_TITLE and <tagPrefix><n>_BODY.
// Across, the page runs down the left and the counter and the buttons stand at the foot of the
// square on the right, what the screen shows above its pages at its top (`sideTop`).
SceneFrame {
    id: root
    property string tagPrefix
    property string finishTag: "BTN_NEXT"
    // Where the pages begin; a screen that shows something above a page moves it down.
    property real pageTop: 160
    laysOutAcross: true
    leadOnRight: true
    // Across, where the side's own controls begin: the top of the square.
    readonly property real sideTop: StageLayout.cornerBand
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
            x: root.across ? root.restX + 30 : 60
            y: root.across ? StageLayout.cornerBand : root.pageTop
            width: root.across ? Math.min(root.readableWidth, root.restWidth - 30) : root.width - 120
            height: root.height - y - (root.across ? 40 : 260)
            contentHeight: texts.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            FocusInView { flickable: page; blocks: texts.item as Item }
            Connections {
                target: root.pager
                function onPageShown(shown) {
                    if (shown !== page.index)
                        return
                    texts.active = true
                    page.contentY = 0
                }
            }
            // A page's texts are laid out the first time it shows, and kept: the screen's first
            // frame lays out only the page it opens on.
            Loader {
                id: texts
                width: parent.width
                active: false
                Component.onCompleted: if (page.index === root.pager.pageIndex) active = true
                sourceComponent: Column {
                    width: texts.width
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
        // qmllint enable unqualified
    }

    CounterView {
        x: (root.across ? root.leadX + (root.leadSide - width) / 2 : StageLayout.centred(parent.width, width))
        y: buttons.y - 50 - height
        counter: root.pager.PageProgCounter
        height: 28
    }

    // Across, the buttons stand one above the other when the square is too narrow for both.
    Grid {
        id: buttons
        readonly property real rowWidth: backButton.implicitWidth + nextButton.implicitWidth + spacing
        columns: root.across && rowWidth > root.leadSide ? 1 : 2
        x: root.across ? root.leadX + (root.leadSide - width) / 2 : StageLayout.centred(parent.width, width)
        y: parent.height - height - (root.across ? 40 : 80)
        spacing: 30
        AppButton {
            id: backButton
            objectName: "backButton"
            width: buttons.columns === 1 ? Math.max(implicitWidth, nextButton.implicitWidth) : implicitWidth
            tag: "BTN_BACK"
            enabled: root.pager.pageIndex > 0
            onClicked: root.pager.OnClickBackButton()
        }
        AppButton {
            id: nextButton
            objectName: "nextButton"
            width: buttons.columns === 1 ? backButton.width : implicitWidth
            primary: true
            tag: root.pager.pageIndex + 1 >= root.pager.pageCount ? root.finishTag : "BTN_NEXT"
            onClicked: root.pager.OnClickNextButton()
        }
    }
}
