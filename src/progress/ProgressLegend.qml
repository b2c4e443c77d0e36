import QtQuick
import Sseugi

// What the tiles' colours and marks mean, each state by its mark on its own fill and its name.
Flow {
    id: root
    spacing: 24
    Repeater {
        model: [
            { tag: "PROGRESS_NOT_SEEN", knowledge: 0 },
            { tag: "PROGRESS_LEARNING", knowledge: 1 },
            { tag: "PROGRESS_DUE", knowledge: 2 },
            { tag: "PROGRESS_KNOWN", knowledge: 3 }
        ]
        delegate: Row {
            id: entry
            required property var modelData
            spacing: 12
            Rectangle {
                width: 52
                height: 52
                radius: 12
                anchors.verticalCenter: parent.verticalCenter
                color: [Theme.notSeenFill, Theme.learningFill, Theme.dueFill,
                        Theme.knownFill][entry.modelData.knowledge]
                border.color: Theme.notSeenMark
                border.width: entry.modelData.knowledge === 0 ? 3 : 0
                Accessible.ignored: true
                KnowledgeMark {
                    anchors.centerIn: parent
                    width: 32
                    height: 32
                    knowledge: entry.modelData.knowledge
                }
            }
            TextLabel {
                anchors.verticalCenter: parent.verticalCenter
                tag: entry.modelData.tag
                font.pixelSize: Theme.bodySize - 4
            }
        }
    }
}
