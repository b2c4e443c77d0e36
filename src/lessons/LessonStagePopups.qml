import QtQuick
import Sseugi

// The stage popups over the lesson view, each a card that scrolls when its text is long, with the
// tutorial text under the current one. A popup opened again from its thumbnail has a close button.
// A card is made the first time its stage shows it, and kept: the lesson opens on its first
// stage, and its first frame does not wait for the other cards.
Item {
    id: root
    property LessonSceneBase ctrl
    readonly property LessonStage current: ctrl.currentStage
    // A card opened again from its thumbnail shows.
    readonly property bool reopenedShown: {
        for (let i = 0; i < children.length; ++i) {
            const c = children[i].card
            if (c && c.reopened && c.stage && c.stage.Popup.active)
                return true
        }
        return false
    }
    // Whether a card shows: across, the lesson view makes room beside it.
    readonly property bool cardShown: coverTop < height
    // The top of the highest card shown, or the bottom when none shows: the lesson view ends
    // above it.
    readonly property real coverTop: {
        let top = height
        for (let i = 0; i < children.length; ++i) {
            const c = children[i].card
            if (c && c.visible)
                top = Math.min(top, c.y)
        }
        return top
    }

    // Qt 6.4's linter calls this file's ids unqualified inside a delegate or inline component.
    // qmllint disable unqualified
    // Where a card is made once its stage first shows it. Unsized, it takes its card's size; the
    // card is placed against the popups' area itself.
    component CardSlot: Loader {
        id: slot
        property LessonStage stage
        readonly property Item card: item as Item
        readonly property bool wanted: stage ? stage.Popup.active : false
        z: card ? card.z : 0
        active: false
        onWantedChanged: if (wanted) active = true
        Component.onCompleted: if (wanted) active = true
    }
    component Card: Rectangle {
        id: card
        property LessonStage stage
        default property alias body: bodyColumn.data
        readonly property bool reopened: stage !== root.current
        // A sheet at the bottom of the view: the header, the letter and the thumbnails stay in
        // sight above it.
        width: root.width
        y: root.height - height
        height: Math.min(root.height, bodyColumn.height + 60 + (tutorial.visible ? tutorial.height + 30 : 0))
        // A card opened again from its thumbnail takes the place of the current one, which
        // comes back when it closes: no card lies over another's text.
        visible: stage ? stage.Popup.active && (reopened || !root.reopenedShown) : false
        z: reopened ? 2 : 1
        radius: 28
        color: Theme.card
        border.color: Theme.line
        border.width: 3
        Flickable {
            id: flick
            anchors.fill: parent
            anchors.margins: 30
            anchors.bottomMargin: tutorial.visible ? tutorial.height + 40 : 30
            contentWidth: width
            contentHeight: bodyColumn.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            FocusInView { flickable: flick }
            Column {
                id: bodyColumn
                width: flick.width
                spacing: 24
            }
        }
        RichLabel {
            id: tutorial
            objectName: "tutorialLabel"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 30
            visible: !card.reopened && root.ctrl.TutorialLabel.active
            node: root.ctrl.TutorialLabel
            color: Theme.accentDark
            font.pixelSize: 26
        }
        LessonButton {
            objectName: "closePopupButton"
            visible: card.reopened
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 12
            implicitWidth: 96
            text: "✕"
            Accessible.name: backLabel.text
            onClicked: card.stage.OnClickClosePopup()
        }
    }
    TextLabel { id: backLabel; tag: "BTN_BACK"; visible: false }
    TextLabel { id: letterName; tag: "LES_STAGE_CHAR"; visible: false }
    TextLabel { id: playName; tag: "LES_PLAY"; visible: false }
    TextLabel { id: piecesName; tag: "LES_STAGE_PRIMS"; visible: false }
    // The letter itself and its romanisation.
    readonly property string letter: ctrl.letter + " "
                                     + ctrl.CharIntroStage.PopupRomajiLabel.plainText

    CardSlot {
        stage: root.ctrl.CharIntroStage
        sourceComponent: Card {
            objectName: "charIntroPopup"
            stage: root.ctrl.CharIntroStage
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 30
                MojiView {
                    objectName: "popupKanaMoji"
                    width: 300
                    node: root.ctrl.CharIntroStage.PopupKanaMoji
                    accessibleName: letterName.plainText + ": " + root.letter
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 20
                    RichLabel {
                        objectName: "popupRomajiLabel"
                        node: root.ctrl.CharIntroStage.PopupRomajiLabel
                        font.pixelSize: 72
                        font.bold: true
                        wrapMode: Text.NoWrap
                    }
                    Rectangle {
                        id: play
                        objectName: "playClipBtn"
                        readonly property Node node: root.ctrl.CharIntroStage.PlayClipBtn
                        width: 96
                        height: 96
                        radius: 48
                        color: playArea.pressed ? Theme.line : Theme.background
                        border.color: activeFocus ? Theme.accentDark : Theme.line
                        border.width: 3
                        opacity: node.interactable ? 1 : 0.4
                        // Locked while the sound plays: the keyboard and a screen reader see it so.
                        enabled: node.interactable
                        activeFocusOnTab: true
                        Accessible.role: Accessible.Button
                        Accessible.name: playName.plainText + ": " + root.ctrl.CharIntroStage.PopupRomajiLabel.plainText
                        Accessible.focusable: true
                        Accessible.onPressAction: if (node.interactable) node.click()
                        Keys.onReturnPressed: if (node.interactable) node.click()
                        Keys.onEnterPressed: if (node.interactable) node.click()
                        Keys.onSpacePressed: if (node.interactable) node.click()
                        Image {
                            anchors.centerIn: parent
                            width: 48
                            height: 48
                            source: "image://asset/Pictures/UI/play?tint=" + String(Theme.accentDark).substring(1)
                            sourceSize.width: Math.round(width)
                            sourceSize.height: Math.round(height)
                            Accessible.ignored: true
                        }
                        Rectangle {
                            anchors.fill: parent
                            anchors.margins: -8
                            radius: width / 2
                            color: "transparent"
                            border.color: Theme.focusRing
                            border.width: 5
                            visible: play.activeFocus
                        }
                        MouseArea {
                            id: playArea
                            anchors.fill: parent
                            enabled: play.node.interactable
                            onClicked: play.node.click()
                        }
                    }
                    // No flag: the sound is the letter's own, whatever the interface's language.
                }
            }
        }
    }

    CardSlot {
        stage: root.ctrl.KeywordStage
        sourceComponent: Card {
            objectName: "keywordPopup"
            stage: root.ctrl.KeywordStage
            RichLabel {
                objectName: "popupKeywordLabel"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: Theme.titleSize
                font.bold: true
                node: root.ctrl.KeywordStage.PopupKeywordLabel
            }
            Row {
                width: parent.width
                spacing: 16
                Rectangle {
                    visible: root.ctrl.KeywordStage.PopupInfoIcon.active
                    width: 44
                    height: 44
                    radius: 22
                    color: Theme.accent
                    // The text beside it says everything; the icon only marks it.
                    Accessible.ignored: true
                    Text {
                        anchors.centerIn: parent
                        text: "i"
                        Accessible.ignored: true
                        color: Theme.textOnAccent
                        font.bold: true
                        font.pixelSize: 30
                    }
                }
                RichLabel {
                    width: parent.width - 60
                    node: root.ctrl.KeywordStage.PopupKeywordTextLabel
                }
            }
        }
    }

    CardSlot {
        stage: root.ctrl.NewPrimStage
        sourceComponent: Card {
            objectName: "newPrimPopup"
            stage: root.ctrl.NewPrimStage
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 24
                RichLabel {
                    node: root.ctrl.NewPrimStage.PopupSpriteLabel
                    font.pixelSize: 96
                    wrapMode: Text.NoWrap
                }
                RichLabel {
                    anchors.verticalCenter: parent.verticalCenter
                    node: root.ctrl.NewPrimStage.PopupPrimNameLabel
                    font.pixelSize: Theme.titleSize
                    font.bold: true
                    wrapMode: Text.NoWrap
                }
            }
            RichLabel {
                width: parent.width
                node: root.ctrl.NewPrimStage.PopupPrimTextLabel
            }
        }
    }

    CardSlot {
        stage: root.ctrl.PrimsStage
        sourceComponent: Card {
            objectName: "primsPopup"
            stage: root.ctrl.PrimsStage
            PrimsDiagramView {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 300
                node: root.ctrl.PrimsStage.PopupPrimsDiagram
                accessibleName: piecesName.plainText
            }
            Repeater {
                // Qt 6.4's tools do not see a list of nodes (QList<Node*>) as a QML list.
                model: root.ctrl.PrimsStage.PopupPrimsListLabels // qmllint disable type
                delegate: RichLabel {
                    required property LabelNode modelData
                    width: parent ? parent.width : 0
                    visible: modelData.active && modelData.text !== ""
                    node: modelData
                }
            }
        }
    }

    CardSlot {
        stage: root.ctrl.StoryStage
        sourceComponent: Card {
            objectName: "storyPopup"
            stage: root.ctrl.StoryStage
            TextLabel {
                tag: "STORY_TITLE"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: Theme.headerSize
                font.bold: true
                color: Theme.accentDark
            }
            RichLabel {
                objectName: "popupStoryLabel"
                width: parent.width
                node: root.ctrl.StoryStage.PopupStoryLabel
            }
        }
    }
    // qmllint enable unqualified
}
