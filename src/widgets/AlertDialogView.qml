import QtQuick
import Sseugi.Widgets

// The modal prompt: a full-screen blocker, a card with header, body and the button strip.
Item {
    id: root
    property AlertDialog dialog
    visible: dialog ? dialog.active : false
    // The keyboard goes to the dialog while it shows; Escape takes the dismissing choice, the
    // button the dialog names.
    onVisibleChanged: if (visible) forceActiveFocus()
    Component.onCompleted: if (visible) forceActiveFocus()
    Keys.onEscapePressed: {
        const buttons = dialog ? dialog.ButtonPanel.children : []
        for (let i = 0; i < buttons.length; ++i) {
            const b = buttons[i]
            if (b.name === String(dialog.dismissIndex) && b.active && b.interactable) {
                b.click()
                return
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        color: "#99000000"
        MouseArea { anchors.fill: parent } // the screen behind takes no input
    }
    Rectangle {
        id: card
        objectName: "alertCard"
        width: parent.width - 100
        anchors.centerIn: parent
        height: content.height + strip.height + 80
        radius: 28
        color: Theme.card
        Column {
            id: content
            anchors.top: parent.top
            anchors.topMargin: 50
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width - 80
            spacing: 24
            Text {
                width: parent.width
                text: root.dialog ? root.dialog.HeaderText.text : ""
                Accessible.role: Accessible.Heading
                Accessible.name: root.dialog ? root.dialog.HeaderText.plainText : ""
                font.family: Theme.fontFamily
                font.pixelSize: Theme.headerSize
                font.bold: true
                color: Theme.ink
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
            }
            RichLabel {
                width: parent.width
                node: root.dialog ? root.dialog.BodyLabel : null
                visible: text.length > 0
                horizontalAlignment: Text.AlignHCenter
            }
            Column {
                id: drawingComplete
                objectName: "drawingCompletePanel"
                readonly property DrawingCompletePanel panel: root.dialog ? root.dialog.DrawingCompletePanel : null
                width: parent.width
                visible: panel ? panel.active : false
                spacing: 18
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 24
                    RichLabel {
                        node: drawingComplete.panel ? drawingComplete.panel.KanaLabel : null
                        font.pixelSize: 120
                        wrapMode: Text.NoWrap
                    }
                    RichLabel {
                        anchors.verticalCenter: parent.verticalCenter
                        node: drawingComplete.panel ? drawingComplete.panel.RomajiLabel : null
                        font.pixelSize: Theme.titleSize
                        font.bold: true
                        color: Theme.softInk
                        wrapMode: Text.NoWrap
                    }
                }
                RichLabel {
                    width: parent.width
                    node: drawingComplete.panel ? drawingComplete.panel.BodyLabel : null
                    horizontalAlignment: Text.AlignHCenter
                }
                RichLabel {
                    objectName: "drawingCompleteGain"
                    anchors.horizontalCenter: parent.horizontalCenter
                    node: drawingComplete.panel ? drawingComplete.panel.GainLabel : null
                    font.pixelSize: Theme.headerSize
                    font.bold: true
                    color: Theme.accentDark
                    wrapMode: Text.NoWrap
                }
                ProgBarView {
                    objectName: "charProgBar"
                    width: parent.width
                    label: drawingComplete.panel ? drawingComplete.panel.KanaLabel.plainText + " "
                                                   + drawingComplete.panel.RomajiLabel.plainText : ""
                    bar: drawingComplete.panel ? drawingComplete.panel.CharProgBar : null
                }
                RichLabel {
                    id: drawnScript
                    Accessible.ignored: true
                    node: drawingComplete.panel ? drawingComplete.panel.KanaSetLabel : null
                    color: Theme.softInk
                    wrapMode: Text.NoWrap
                }
                ProgBarView {
                    objectName: "kanaSetProgBar"
                    width: parent.width
                    label: drawnScript.plainText
                    bar: drawingComplete.panel ? drawingComplete.panel.KanaSetProgBar : null
                }
            }
            Column {
                id: practiceComplete
                objectName: "practiceCompletePanel"
                readonly property PracticeCompletePanel panel: root.dialog ? root.dialog.PracticeCompletePanel : null
                width: parent.width
                visible: panel ? panel.active : false
                spacing: 14
                RichLabel {
                    objectName: "practicePercent"
                    anchors.horizontalCenter: parent.horizontalCenter
                    node: practiceComplete.panel ? practiceComplete.panel.PercentLabel : null
                    font.pixelSize: 96
                    font.bold: true
                    color: Theme.accentDark
                    wrapMode: Text.NoWrap
                }
                RichLabel {
                    objectName: "practiceScore"
                    anchors.horizontalCenter: parent.horizontalCenter
                    node: practiceComplete.panel ? practiceComplete.panel.ScoreLabel : null
                    font.pixelSize: Theme.headerSize
                    wrapMode: Text.NoWrap
                }
                RichLabel {
                    objectName: "practiceGain"
                    anchors.horizontalCenter: parent.horizontalCenter
                    node: practiceComplete.panel ? practiceComplete.panel.GainLabel : null
                    font.pixelSize: Theme.headerSize
                    font.bold: true
                    color: Theme.accentDark
                    wrapMode: Text.NoWrap
                }
                RichLabel {
                    objectName: "practiceMissed"
                    width: parent.width
                    visible: practiceComplete.panel ? practiceComplete.panel.MissedLabel.active : false
                    node: practiceComplete.panel ? practiceComplete.panel.MissedLabel : null
                    horizontalAlignment: Text.AlignHCenter
                    color: Theme.error
                }
                // The script practised, over its bar.
                RichLabel {
                    id: practisedScript
                    objectName: "practiceScriptLabel"
                    Accessible.ignored: true
                    node: practiceComplete.panel ? practiceComplete.panel.KanaSetLabel : null
                    color: Theme.softInk
                    wrapMode: Text.NoWrap
                }
                ProgBarView {
                    objectName: "hiraProgBar"
                    width: parent.width
                    label: practisedScript.plainText
                    bar: practiceComplete.panel ? practiceComplete.panel.HiraProgBar : null
                }
                ProgBarView {
                    objectName: "kataProgBar"
                    width: parent.width
                    visible: bar ? bar.active : false
                    bar: practiceComplete.panel ? practiceComplete.panel.KataProgBar : null
                }
            }
            SetNotifPanelView {
                width: parent.width
                panel: root.dialog ? root.dialog.SetNotifPanel as SetNotifPanel : null
                visible: panel ? panel.active : false
            }
        }
        Item {
            id: strip
            objectName: "buttonStrip"
            anchors.bottom: parent.bottom
            width: parent.width
            height: 110
            Rectangle { width: parent.width; height: 2; color: Theme.line }
            Repeater {
                // Qt 6.4's tools do not see a list of nodes (QList<Node*>) as a QML list.
                model: root.dialog ? root.dialog.ButtonPanel.children : [] // qmllint disable type
                // Qt 6.4's linter calls this file's ids unqualified inside a delegate or inline component.
                // qmllint disable unqualified
                delegate: Item {
                    id: cell
                    required property Node modelData
                    readonly property Node node: modelData
                    readonly property bool isButton: node.name !== "SeparatorPanel"
                    // Qt 6.4's tools do not see a list of nodes (QList<Node*>) as a QML list.
                    readonly property string caption: isButton ? node.children[0].plainText : "" // qmllint disable type
                    activeFocusOnTab: isButton && node.interactable
                    Accessible.role: isButton ? Accessible.Button : Accessible.Separator
                    Accessible.name: caption
                    Accessible.focusable: isButton
                    Accessible.onPressAction: if (isButton && node.interactable) node.click()
                    Keys.onReturnPressed: if (isButton && node.interactable) node.click()
                    Keys.onEnterPressed: if (isButton && node.interactable) node.click()
                    Keys.onSpacePressed: if (isButton && node.interactable) node.click()
                    Rectangle {
                        anchors.fill: parent
                        anchors.margins: 6
                        radius: 22
                        color: "transparent"
                        border.color: Theme.accentDark
                        border.width: 3
                        visible: cell.activeFocus
                    }
                    visible: node.active
                    x: node.anchorMin.x * strip.width
                    width: isButton ? (node.anchorMax.x - node.anchorMin.x) * strip.width : 2
                    height: strip.height
                    Rectangle {
                        anchors.fill: parent
                        visible: !parent.isButton
                        color: Theme.line
                    }
                    // The highlight of the button that goes on, kept off the card's rounded edge.
                    Rectangle {
                        id: face
                        anchors.fill: parent
                        anchors.leftMargin: 20
                        anchors.rightMargin: 20
                        anchors.topMargin: 12
                        anchors.bottomMargin: 12
                        radius: 20
                        visible: parent.isButton
                        // Qt 6.4's tools do not see a list of nodes (QList<Node*>) as a QML list.
                        readonly property ImageNode bg: cell.isButton ? cell.node.children[1] as ImageNode : null // qmllint disable type
                        color: bg && bg.color !== Qt.color("#F2F2F2") ? Qt.rgba(bg.color.r, bg.color.g, bg.color.b, 0.15) : "transparent"
                    }
                    Text {
                        id: label
                        // Qt 6.4's tools do not see a list of nodes (QList<Node*>) as a QML list.
                        readonly property LabelNode node: cell.isButton ? cell.node.children[0] as LabelNode : null // qmllint disable type
                        // The room the label may fill: inside the highlight where one shows, else
                        // inside the cell, with a clear margin all round in either case.
                        readonly property real room: face.color.a > 0 ? face.width - 36 : cell.width - 40
                        readonly property int smallest: Math.round(Theme.buttonSize * 0.75)
                        // A label longer than its room is set smaller, down to three quarters of
                        // its size; one still too long at that size takes two lines rather than
                        // running into the edge.
                        readonly property bool wraps: shortest.advanceWidth > room - 1
                        anchors.centerIn: face
                        width: Math.max(0, room)
                        height: face.height
                        visible: parent.isButton
                        Accessible.ignored: true
                        text: cell.caption
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        // The bright orange is a fill: a caption in it is drawn in the deep
                        // orange that reads on the button's pale tint, keeping its alpha.
                        readonly property color given: node ? node.color : Theme.ink
                        color: Qt.colorEqual(Qt.rgba(given.r, given.g, given.b, 1), Theme.accent)
                               ? Qt.rgba(Theme.accentDark.r, Theme.accentDark.g, Theme.accentDark.b, given.a)
                               : given
                        font.family: Theme.fontFamily
                        font.bold: node ? node.bold : false
                        font.pixelSize: wraps ? smallest : Theme.buttonSize
                        fontSizeMode: wraps ? Text.FixedSize : Text.HorizontalFit
                        minimumPixelSize: smallest
                        wrapMode: wraps ? Text.Wrap : Text.NoWrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        TextMetrics {
                            id: shortest
                            font.family: label.font.family
                            font.bold: label.font.bold
                            font.pixelSize: label.smallest
                            text: label.text
                        }
                    }
                    MouseArea {
                        objectName: "alertButton" + parent.node.name
                        anchors.fill: parent
                        enabled: parent.isButton && parent.node.interactable
                        onClicked: parent.node.click()
                    }
                }
                // qmllint enable unqualified
            }
        }
    }
}
