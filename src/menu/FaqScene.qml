import QtQuick
import Sseugi

// The questions learners ask: each question is a button that opens its answer below it. The list
// scrolls between the title and the back button, and follows the keyboard's focus. Across, the
// title and Back stand on the left and the list runs down the column beside them.
SceneFrame {
    id: frame
    controller: FaqManager { id: ctrl }
    laysOutAcross: true
    // Across, the title and Back take a narrower side than a picture would: the list is the page.
    readonly property real sideWidth: Math.min(frame.leadSide, 460)

    TextLabel {
        id: title
        objectName: "faqTitle"
        x: frame.across ? frame.margin + 30 : 60
        y: frame.across ? StageLayout.cornerBand : 140
        width: frame.across ? frame.sideWidth - 30 : parent.width - 120
        tag: "FAQ_TITLE"
        font.pixelSize: Theme.titleSize
        font.bold: true
        Accessible.role: Accessible.Heading
    }

    Flickable {
        id: list
        objectName: "faqList"
        x: frame.across ? frame.margin + frame.sideWidth : 0
        y: frame.across ? StageLayout.cornerBand - 12 : title.y + title.height + 32
        width: parent.width - x - (frame.across ? frame.margin : 0)
        height: Math.max(0, (frame.across ? parent.height - 30 : backButton.y - 32) - y)
        contentWidth: width
        contentHeight: column.height + 24
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        // What the list keeps in sight: the focused question, or the answer just opened. Text is
        // laid out again after it first shows, so the list follows every change of its height.
        property Item kept: null
        function keep(item) {
            kept = item
            reveal(item)
            placeKeeper.remember()
        }
        // From the place read, which a turn keeps too.
        Connections {
            target: column
            function onHeightChanged() {
                if (list.kept)
                    placeKeeper.keepPlace()
            }
        }
        // A turn keeps the place read, and what is kept in sight from there. A learner who
        // scrolls the list has moved on from what was kept.
        onMovementStarted: kept = null
        FocusInView {
            id: placeKeeper
            flickable: list
            blocks: column
            keepsFocus: false
            onPlaceKept: if (list.kept) list.reveal(list.kept)
        }

        // Scrolls just enough to show the item whole, or its top when it is taller than the list.
        function reveal(item) {
            // Where the item is now: an answer that just opened has not been laid out yet.
            column.forceLayout()
            const top = item.mapToItem(contentItem, 0, 0).y
            const bottom = top + item.height
            let y = contentY
            if (bottom > y + height)
                y = bottom - height
            if (top < y)
                y = top
            contentY = Math.max(0, Math.min(y, contentHeight - height))
        }

        Column {
            id: column
            x: 60
            y: 12
            width: list.width - 120
            spacing: 20
            Repeater {
                // Qt 6.4's tools do not see a list of nodes (QList<Node*>) as a QML list.
                model: ctrl.QuestionLabels // qmllint disable type
                // Qt 6.4's linter calls this file's ids unqualified inside a delegate.
                // qmllint disable unqualified
                delegate: Column {
                    id: entry
                    required property LabelNode modelData
                    required property int index
                    readonly property bool open: ctrl.OpenIndex === index
                    width: column.width
                    spacing: 16

                    Rectangle {
                        id: question
                        objectName: "faqQuestion" + entry.index
                        width: parent.width
                        height: questionText.height + 48
                        radius: 24
                        color: area.pressed ? Theme.line : Theme.card
                        border.color: Theme.line
                        border.width: 3
                        activeFocusOnTab: true
                        Accessible.role: Accessible.Button
                        Accessible.name: entry.modelData.plainText
                        Accessible.focusable: true
                        Accessible.onPressAction: ctrl.OnClickQuestion(entry.index)
                        Keys.onReturnPressed: ctrl.OnClickQuestion(entry.index)
                        Keys.onEnterPressed: ctrl.OnClickQuestion(entry.index)
                        Keys.onSpacePressed: ctrl.OnClickQuestion(entry.index)
                        onActiveFocusChanged: if (activeFocus) list.keep(question)

                        RichLabel {
                            id: questionText
                            x: 32
                            y: 24
                            width: parent.width - 120
                            node: entry.modelData
                            font.bold: true
                            // The button speaks for its question.
                            Accessible.ignored: true
                        }
                        Text {
                            anchors.right: parent.right
                            anchors.rightMargin: 32
                            anchors.verticalCenter: parent.verticalCenter
                            text: entry.open ? "−" : "+"
                            color: Theme.accentDark
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.titleSize
                            font.bold: true
                            // The button's expanded state says it.
                            Accessible.ignored: true
                        }
                        Rectangle {
                            anchors.fill: parent
                            anchors.margins: -8
                            radius: parent.radius + 8
                            color: "transparent"
                            border.color: Theme.focusRing
                            border.width: 5
                            visible: question.activeFocus
                        }
                        MouseArea {
                            id: area
                            anchors.fill: parent
                            onClicked: {
                                ctrl.OnClickQuestion(entry.index)
                                question.forceActiveFocus()
                            }
                        }
                    }
                    RichLabel {
                        id: answer
                        objectName: "faqAnswer" + entry.index
                        x: 16
                        width: parent.width - 32
                        node: ctrl.AnswerLabels[entry.index] // qmllint disable type
                        lineHeight: 1.15
                        onVisibleChanged: if (visible) list.keep(entry)
                    }
                }
                // qmllint enable unqualified
            }
        }
    }

    AppButton {
        id: backButton
        objectName: "backButton"
        x: frame.across ? frame.margin + (frame.sideWidth - width) / 2 : StageLayout.centred(parent.width, width)
        y: parent.height - height - (frame.across ? 40 : 80)
        tag: "BTN_BACK"
        primary: true
        onClicked: ctrl.OnClickBackButton()
    }
}
