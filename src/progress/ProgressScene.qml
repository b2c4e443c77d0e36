import QtQuick
import Sseugi

// How far the learner has come: the streak and the time spent writing, XP per day and letters
// learned as charts, every letter of the courses followed in a grid by how well it is known (a
// tap shows its first-try accuracy and next review), and the export and import of the progress.
// Everything but the title and the buttons below scrolls, and follows the keyboard's focus.
SceneFrame {
    id: frame
    controller: ProgressManager { id: ctrl }

    TextLabel {
        id: title
        objectName: "progressTitle"
        x: 60
        y: 140
        width: parent.width - 120
        tag: "PROGRESS_SCREEN_TITLE"
        font.pixelSize: Theme.titleSize
        font.bold: true
        Accessible.role: Accessible.Heading
    }

    Flickable {
        id: list
        objectName: "progressList"
        anchors.top: title.bottom
        anchors.topMargin: 24
        anchors.bottom: detail.visible ? detail.top : backButton.top
        anchors.bottomMargin: 24
        anchors.left: parent.left
        anchors.right: parent.right
        contentWidth: width
        contentHeight: column.height + 24
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            x: 60
            y: 12
            width: list.width - 120
            spacing: 28

            // The two figures side by side, each one element for a screen reader.
            Row {
                id: figures
                width: parent.width
                spacing: 24
                // Qt 6.4's linter calls this file's ids unqualified inside a delegate.
                // qmllint disable unqualified
                Repeater {
                    model: [
                        { name: "progressStreak", tag: "PROGRESS_STREAK", node: ctrl.StreakLabel,
                          spoken: ctrl.streakName },
                        { name: "progressTime", tag: "PROGRESS_TIME", node: ctrl.TimeLabel,
                          spoken: ctrl.timeName }
                    ]
                    delegate: Rectangle {
                        id: figure
                        required property var modelData
                        objectName: modelData.name
                        width: (figures.width - figures.spacing) / 2
                        height: figureValue.height + figureName.height + 56
                        radius: 24
                        color: Theme.card
                        border.color: Theme.line
                        border.width: 3
                        Accessible.role: Accessible.StaticText
                        Accessible.name: modelData.spoken
                        RichLabel {
                            id: figureValue
                            x: 24
                            y: 20
                            width: parent.width - 48
                            node: figure.modelData.node
                            font.pixelSize: Theme.titleSize
                            font.bold: true
                            color: Theme.accentDark
                            Accessible.ignored: true
                        }
                        TextLabel {
                            id: figureName
                            x: 24
                            anchors.top: figureValue.bottom
                            anchors.topMargin: 8
                            width: parent.width - 48
                            tag: figure.modelData.tag
                            color: Theme.softInk
                            font.pixelSize: Theme.bodySize - 4
                            Accessible.ignored: true
                        }
                    }
                }
                // qmllint enable unqualified
            }

            ProgressChart {
                objectName: "xpChart"
                width: parent.width
                tag: "PROGRESS_XP_CHART"
                name: ctrl.xpChartName
                values: ctrl.xpValues
                bars: true
                topLabel: ctrl.xpTopLabel
                firstLabel: ctrl.xpFirstDayLabel
                lastLabel: ctrl.xpLastDayLabel
            }
            ProgressChart {
                objectName: "learnedChart"
                width: parent.width
                tag: "PROGRESS_LEARNED_CHART"
                name: ctrl.learnedChartName
                values: ctrl.learnedValues
                bars: false
                topLabel: ctrl.learnedTopLabel
                firstLabel: ctrl.learnedFirstDayLabel
                lastLabel: ctrl.learnedLastDayLabel
            }

            TextLabel {
                width: parent.width
                tag: "PROGRESS_LETTERS"
                font.pixelSize: Theme.headerSize
                font.bold: true
                Accessible.role: Accessible.Heading
            }
            ProgressLegend {
                objectName: "progressLegend"
                width: parent.width
            }

            Repeater {
                model: ctrl.sections
                // Qt 6.4's linter calls this file's ids unqualified inside a delegate.
                // qmllint disable unqualified
                delegate: Column {
                    id: section
                    required property ScriptSection node
                    width: column.width
                    spacing: 16
                    TextLabel {
                        width: parent.width
                        tag: section.node.name
                        font.bold: true
                        color: Theme.accentDark
                        Accessible.role: Accessible.Heading
                    }
                    Grid {
                        id: grid
                        // At least a finger's width on the window: across, the stage is scaled
                        // down to the window's height.
                        readonly property real fit: Math.min(frame.Window.width / Theme.designWidth,
                                                             frame.Window.height / Theme.designHeight)
                        readonly property real tile: Math.max(100, Math.min(180, 48 / Math.max(0.01, fit)))
                        columns: Math.max(4, Math.floor((width + columnSpacing) / (tile + columnSpacing)))
                        width: parent.width
                        columnSpacing: 14
                        rowSpacing: 14
                        Repeater {
                            model: section.node.letters
                            delegate: Rectangle {
                                id: tile
                                required property LetterTile node
                                required property string kana
                                required property string romaji
                                required property int knowledge
                                required property string spokenName
                                readonly property bool chosen: ctrl.selected === node
                                objectName: "tile_" + kana
                                width: grid.tile
                                height: grid.tile * 1.14
                                radius: 16
                                color: [Theme.notSeenFill, Theme.learningFill, Theme.dueFill,
                                        Theme.knownFill][knowledge]
                                border.color: chosen ? Theme.ink : Theme.notSeenMark
                                border.width: chosen ? 5 : (knowledge === 0 ? 3 : 0)
                                activeFocusOnTab: true
                                Accessible.role: Accessible.Button
                                Accessible.name: spokenName
                                Accessible.description: chosen ? node.detail : ""
                                Accessible.focusable: true
                                Accessible.onPressAction: ctrl.OnClickTile(node)
                                Keys.onReturnPressed: ctrl.OnClickTile(node)
                                Keys.onEnterPressed: ctrl.OnClickTile(node)
                                Keys.onSpacePressed: ctrl.OnClickTile(node)

                                Text {
                                    id: letter
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    y: grid.tile * 0.1
                                    text: tile.kana
                                    color: tile.knowledge === 0 ? Theme.softInk : Theme.ink
                                    font.family: Theme.fontFamily
                                    font.pixelSize: grid.tile * 0.46
                                    Accessible.ignored: true
                                }
                                Text {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    anchors.bottom: parent.bottom
                                    anchors.bottomMargin: 8
                                    width: parent.width - 8
                                    horizontalAlignment: Text.AlignHCenter
                                    elide: Text.ElideRight
                                    text: tile.romaji
                                    color: tile.knowledge === 0 ? Theme.softInk : Theme.ink
                                    font.family: Theme.fontFamily
                                    font.pixelSize: grid.tile * 0.26
                                    font.bold: true
                                    Accessible.ignored: true
                                }
                                KnowledgeMark {
                                    anchors.right: parent.right
                                    anchors.top: parent.top
                                    anchors.margins: 6
                                    width: grid.tile * 0.24
                                    height: grid.tile * 0.24
                                    knowledge: tile.knowledge
                                }
                                Rectangle {
                                    anchors.fill: parent
                                    anchors.margins: -7
                                    radius: parent.radius + 7
                                    color: "transparent"
                                    border.color: Theme.focusRing
                                    border.width: 5
                                    visible: tile.activeFocus
                                }
                                MouseArea {
                                    anchors.fill: parent
                                    onClicked: {
                                        ctrl.OnClickTile(tile.node)
                                        tile.forceActiveFocus()
                                    }
                                }
                            }
                        }
                    }
                }
                // qmllint enable unqualified
            }

            TextLabel {
                width: parent.width
                tag: "PROGRESS_TRANSFER_TITLE"
                font.pixelSize: Theme.headerSize
                font.bold: true
                Accessible.role: Accessible.Heading
            }
            TextLabel {
                width: parent.width
                tag: "PROGRESS_TRANSFER_BODY"
                color: Theme.softInk
            }
            Flow {
                width: parent.width
                spacing: 24
                AppButton {
                    objectName: "exportButton"
                    tag: "PROGRESS_EXPORT"
                    onClicked: ctrl.transfer.OnClickExportButton()
                }
                AppButton {
                    objectName: "importButton"
                    tag: "PROGRESS_IMPORT"
                    onClicked: ctrl.transfer.OnClickImportButton()
                }
            }
        }
    }
    FocusInView { flickable: list }

    // The letter tapped last: what it is, how often it was right on the first try, when it comes
    // back. Above the back button, so that the grid it came from stays in sight.
    Rectangle {
        id: detail
        objectName: "tileDetail"
        visible: ctrl.selected !== null
        x: 60
        width: parent.width - 120
        height: detailText.height + 48
        anchors.bottom: backButton.top
        anchors.bottomMargin: 24
        radius: 24
        color: Theme.card
        border.color: Theme.accentDark
        border.width: 3
        RichLabel {
            id: detailText
            x: 28
            y: 24
            width: parent.width - 56
            node: ctrl.DetailLabel
            lineHeight: 1.1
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

    ProgressFileDialogs { transfer: ctrl.transfer }
}
