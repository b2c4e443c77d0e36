import QtQuick
import Sseugi

// The mark that tells a tile's state without its colour: an empty ring for a letter not seen, a
// half-filled one for a letter being learned, a clock for one due for review, a tick for a known
// one. The tile or the legend beside it names the state; the mark itself is a picture. Drawn
// with rectangles, which every scene graph clips inside a scrolling list.
Item {
    id: root
    // 0 not seen, 1 learning, 2 due, 3 known.
    property int knowledge: 0
    readonly property color ink: [Theme.notSeenMark, Theme.learningMark, Theme.dueMark,
                                  Theme.knownMark][Math.max(0, Math.min(3, knowledge))]
    readonly property real d: Math.min(width, height)
    readonly property real stroke: Math.max(2, d / 8)
    implicitWidth: 32
    implicitHeight: 32
    Accessible.ignored: true

    // The ring every state has; a known letter's is filled.
    Rectangle {
        width: root.d
        height: root.d
        radius: root.d / 2
        color: root.knowledge === 3 ? root.ink : "transparent"
        border.color: root.ink
        border.width: root.stroke
    }
    // Learning: the left half filled.
    Item {
        visible: root.knowledge === 1
        width: root.d / 2
        height: root.d
        clip: true
        Rectangle {
            width: root.d
            height: root.d
            radius: root.d / 2
            color: root.ink
        }
    }
    // Due: the hands of a clock, from its centre up and to the right.
    Rectangle {
        visible: root.knowledge === 2
        x: (root.d - root.stroke) / 2
        y: root.d * 0.22
        width: root.stroke
        height: root.d / 2 - root.d * 0.22 + root.stroke / 2
        radius: root.stroke / 2
        color: root.ink
    }
    Rectangle {
        visible: root.knowledge === 2
        x: root.d / 2 - root.stroke / 2
        y: (root.d - root.stroke) / 2
        width: root.d * 0.28 + root.stroke / 2
        height: root.stroke
        radius: root.stroke / 2
        color: root.ink
    }
    // Known: a tick in the fill's light colour on the filled ring.
    Rectangle {
        visible: root.knowledge === 3
        x: root.d * 0.24
        y: root.d * 0.5
        width: root.d * 0.3
        height: root.stroke
        radius: root.stroke / 2
        rotation: 45
        transformOrigin: Item.Left
        color: Theme.knownFill
    }
    Rectangle {
        visible: root.knowledge === 3
        x: root.d * 0.4
        y: root.d * 0.7
        width: root.d * 0.46
        height: root.stroke
        radius: root.stroke / 2
        rotation: -50
        transformOrigin: Item.Left
        color: Theme.knownFill
    }
}
