import QtQuick
import Sseugi

// The questions learners ask: each question is a button that opens its answer below it. The list
// scrolls between the title and the back button, and follows the keyboard's focus.
SceneFrame {
    id: frame
    controller: FaqManager { id: ctrl }

    TextLabel {
        id: title
        objectName: "faqTitle"
        x: 60
        y: 140
        width: parent.width - 120
        tag: "FAQ_TITLE"
        font.pixelSize: Theme.titleSize
        font.bold: true
        Accessible.role: Accessible.Heading
    }

    Flickable {
        id: list
        objectName: "faqList"
        anchors.top: title.bottom
        anchors.topMargin: 32
        anchors.bottom: backButton.top
        anchors.bottomMargin: 32
        anchors.left: parent.left
        anchors.right: parent.right
        contentWidth: width
        contentHeight: column.height + 24
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        // The question the keyboard is on. An answer opening or closing, or its text being laid
        // out, changes the list's height after the question was revealed: it is revealed again
        // then, so that it stays whole in view however late the layout comes.
        property Item revealed: null
        onContentHeightChanged: if (revealed && revealed.activeFocus) Qt.callLater(reveal, revealed)

        // Scrolls just enough to show the item whole, or its top when it is taller than the list.
        function reveal(item) {
            revealed = item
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
                        onActiveFocusChanged: if (activeFocus) list.reveal(question)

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
                        onVisibleChanged: if (visible) list.reveal(entry)
                    }
                }
                // qmllint enable unqualified
            }
        }
    }

    AppButton {
        id: backButton
        objectName: "backButton"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 80
        tag: "BTN_BACK"
        primary: true
        onClicked: ctrl.OnClickBackButton()
    }
}
