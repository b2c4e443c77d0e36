import QtQuick
import Sseugi

// One spoken example: its words in Hangul over their romanisation, its meaning and its recording.
Rectangle {
    id: root
    property SpokenExamplesPanel panel
    objectName: "spokenExample"
    readonly property string words: {
        const cells = panel ? panel.RomajaHangulPanel.children : []
        let out = []
        for (let i = 0; i < cells.length; ++i)
            if (cells[i].name === "RomajaHangulTemplate" && cells[i].active)
                out.push(cells[i].plainText)
        return out.join(" ")
    }
    visible: panel ? panel.active : false
    height: visible ? Math.max(column.height, play.height) + 40 : 0
    radius: 24
    color: Theme.card
    border.color: Theme.line
    border.width: 3
    Column {
        id: column
        x: 24
        y: 20
        width: parent.width - 48 - play.width - 20
        spacing: 8
        Flow {
            width: parent.width
            spacing: 0
            Repeater {
                // Qt 6.4's tools do not see a list of nodes (QList<Node*>) as a QML list.
                model: root.panel ? root.panel.RomajaHangulPanel.children : [] // qmllint disable type
                delegate: Item {
                    id: cell
                    // A word or a spacer between words.
                    required property Node modelData
                    readonly property bool isWord: modelData.name === "RomajaHangulTemplate"
                    // Qt 6.4's tools do not see a list of nodes (QList<Node*>) as a QML list.
                    readonly property WordRomajaLabel romaja: isWord ? modelData.children[0] as WordRomajaLabel : null // qmllint disable type
                    visible: modelData.active
                    width: isWord ? Math.max(word.implicitWidth, rom.implicitWidth) : 24
                    height: isWord ? word.implicitHeight + rom.implicitHeight : 1
                    RichLabel {
                        id: word
                        visible: cell.isWord
                        node: cell.isWord ? cell.modelData as LabelNode : null
                        font.pixelSize: 52
                        wrapMode: Text.NoWrap
                    }
                    RichLabel {
                        id: rom
                        visible: cell.isWord
                        anchors.top: word.bottom
                        x: cell.romaja && cell.romaja.alignedLeft ? 0 : (cell.width - implicitWidth) / 2
                        node: cell.romaja
                        color: Theme.softInk
                        font.pixelSize: cell.romaja ? Math.max(cell.romaja.minFontSize, 26) : 26
                        wrapMode: Text.NoWrap
                    }
                }
            }
        }
        RichLabel {
            objectName: "meaningLabel"
            width: parent.width
            node: root.panel ? root.panel.MeaningLabel : null
            color: Theme.ink
        }
    }
    PlayClipButtonView {
        id: play
        objectName: "examplePlayButton"
        anchors.right: parent.right
        anchors.rightMargin: 24
        anchors.verticalCenter: parent.verticalCenter
        clipButton: root.panel ? root.panel.PlayHangulClipButton : null
        activeFocusOnTab: true
        // What it plays: the example's words.
        Accessible.name: playName.plainText + ": " + root.words

        Accessible.onPressAction: if (unlocked) node.click()
        Keys.onReturnPressed: if (unlocked) node.click()
        Keys.onEnterPressed: if (unlocked) node.click()
        Keys.onSpacePressed: if (unlocked) node.click()
        TextLabel { id: playName; tag: "LES_PLAY_EXAMPLE"; visible: false }
    }
}
