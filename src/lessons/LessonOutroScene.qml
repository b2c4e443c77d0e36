import QtQuick
import Sseugi

// The lesson outro: script and lesson number, the closing text, the new primitives, the time
// spent and a tile for every character of the lesson. Across, the header goes up between the
// corner buttons, the counter, the title, the time and the tiles stand in the square on the
// left, and the closing text and the primitives scroll in the column beside it, above the
// buttons.
SceneFrame {
    id: frame
    controller: LessonOutroManager { id: ctrl }
    laysOutAcross: true
    // Upright the header scrolls with the rest.
    headerLabel: across ? ctrl.HeaderLabel : null
    CounterTints { counter: ctrl.LessonProgCounter }

    Column {
        id: side
        // The content area starts under the header; across, the square starts under the corner
        // buttons.
        x: frame.leadX + 30
        y: StageLayout.cornerBand - parent.y
        width: frame.leadSide - 30
        spacing: 30
        TurnSlot { id: acrossIntro; width: parent.width }
        TurnSlot { id: acrossLetters; width: parent.width }
    }

    Flickable {
        id: scroller
        objectName: "lessonOutroPage"
        x: frame.across ? frame.restX : 0
        y: frame.across ? side.y : 0
        width: frame.across ? frame.restWidth : parent.width
        height: Math.max(0, buttons.y - (frame.across ? 30 : 20) - y)
        contentWidth: width
        contentHeight: content.height + 100
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        FocusInView { flickable: scroller; blocks: content }

        Column {
            id: content
            x: frame.across ? 30 : 60
            y: frame.across ? 0 : 90
            width: scroller.width - 2 * x
            spacing: 30
            // The header scrolls with the rest.
            SceneHeader {
                visible: !frame.across
                width: parent.width
                node: ctrl.HeaderLabel
            }
            TurnSlot {
                id: uprightIntro
                width: parent.width
                Column {
                    parent: frame.across ? acrossIntro : uprightIntro
                    width: parent.width
                    spacing: 30
                    CounterView {
                        anchors.horizontalCenter: parent.horizontalCenter
                        counter: ctrl.LessonProgCounter
                    }
                    RichLabel {
                        objectName: "titleLabel"
                        width: parent.width
                        node: ctrl.TitleLabel
                        font.pixelSize: Theme.titleSize
                        font.bold: true
                        horizontalAlignment: Text.AlignHCenter
                    }
                }
            }
            RichLabel {
                objectName: "bodyLabel"
                width: parent.width
                node: ctrl.BodyLabel
                lineHeight: 1.2
            }
            Rectangle {
                objectName: "primitivesPanel"
                width: parent.width
                height: primsColumn.height + 40
                visible: ctrl.PrimitivesPanel.active
                radius: 24
                color: Theme.card
                border.color: Theme.line
                border.width: 3
                Column {
                    id: primsColumn
                    x: 30
                    y: 20
                    width: parent.width - 60
                    spacing: 12
                    TextLabel { tag: "LES_OUTRO_PRIMS"; color: Theme.softInk }
                    RichLabel {
                        objectName: "primitivesLabel"
                        width: parent.width
                        node: ctrl.PrimitivesLabel
                    }
                }
            }
            TurnSlot {
                id: uprightLetters
                width: parent.width
                Column {
                    parent: frame.across ? acrossLetters : uprightLetters
                    width: parent.width
                    spacing: 30
                    Row {
                        spacing: 20
                        TextLabel { tag: "LES_OUTRO_TIME"; color: Theme.softInk }
                        RichLabel { objectName: "timeLabel"; node: ctrl.TimeLabel; font.bold: true; wrapMode: Text.NoWrap }
                    }
                    TextLabel { tag: "LES_OUTRO_CHARS"; color: Theme.softInk }
                    Flow {
                        id: tileFlow
                        objectName: "mojiPanel"
                        width: parent.width
                        spacing: 16
                        // A lesson's characters fit on one row; tiles shrink for lessons of five or six.
                        readonly property int perRow: Math.max(4, tileRepeater.count)
                        readonly property real tileWidth: Math.min(142, (width - (perRow - 1) * spacing) / perRow)
                        Repeater {
                            id: tileRepeater
                            // Qt 6.4's tools do not see a list of nodes (QList<Node*>) as a QML list.
                            model: ctrl.MojiPanel.children // qmllint disable type
                            // Qt 6.4's linter calls this file's ids unqualified inside a delegate or inline component.
                            // qmllint disable unqualified
                            delegate: Rectangle {
                                required property MojiRomajiTile modelData
                                objectName: "tile"
                                visible: modelData.active
                                width: tileFlow.tileWidth
                                height: width + 48
                                radius: 20
                                color: Theme.card
                                border.color: Theme.line
                                border.width: 3
                                MojiView {
                                    objectName: "tileMoji"
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    y: 6
                                    width: parent.width - 12
                                    node: parent.modelData.Moji
                                }
                                RichLabel {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    anchors.bottom: parent.bottom
                                    anchors.bottomMargin: 10
                                    node: parent.modelData.RomajiLabel
                                    font.bold: true
                                    wrapMode: Text.NoWrap
                                }
                            }
                            // qmllint enable unqualified
                        }
                    }
                }
            }
        }
    }

    Row {
        id: buttons
        x: frame.across ? frame.restX + (frame.restWidth - width) / 2 : StageLayout.centred(parent.width, width)
        y: parent.height - height - (frame.across ? 40 : 80)
        spacing: 30
        AppButton {
            objectName: "practiceButton"
            tag: "BTN_PRACTICE"
            onClicked: ctrl.OnClickPracticeButton()
        }
        AppButton {
            objectName: "continueButton"
            primary: true
            tag: "BTN_CONTINUE"
            onClicked: ctrl.OnClickContinueButton()
        }
    }
}
