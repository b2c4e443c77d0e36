import QtQuick
import Sseugi

// The tiles the passed stages leave behind; a tap (or Return) opens the stage's popup again.
Flow {
    id: root
    property LessonSceneBase ctrl
    spacing: 14
    readonly property real tileWidth: (width - 4 * spacing) / 5

    // Qt 6.4's linter calls this file's ids unqualified inside a delegate or inline component.
    // qmllint disable unqualified
    component Tile: Rectangle {
        id: tile
        property LessonStage stage
        property string nameTag
        // What the tile shows, after the stage's name: a screen reader hears both.
        property string detail
        default property alias face: faceArea.data
        width: root.tileWidth
        // Room under the face for a name of two lines ("Parola / chiave"), never cut off.
        height: root.tileWidth + 52
        visible: stage && stage.Thumbnail ? stage.Thumbnail.active : false
        radius: 18
        color: Theme.card
        border.color: activeFocus ? Theme.accentDark : Theme.line
        border.width: 3
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: detail !== "" ? nameLabel.plainText + ": " + detail : nameLabel.plainText
        Accessible.focusable: true
        Accessible.onPressAction: stage.OnClickThumbnail()
        Keys.onReturnPressed: stage.OnClickThumbnail()
        Keys.onEnterPressed: stage.OnClickThumbnail()
        Keys.onSpacePressed: stage.OnClickThumbnail()
        Item {
            id: faceArea
            objectName: "tileFace"
            x: 8
            y: 8
            width: parent.width - 16
            height: parent.width - 16
            clip: true
        }
        TextLabel {
            id: nameLabel
            tag: tile.nameTag
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 8
            width: parent.width - 8
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            lineHeight: 0.9
            font.pixelSize: 20
            // A single word longer than the tile shrinks to fit rather than lose letters.
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 14
            color: Theme.softInk
            Accessible.ignored: true
        }
        MouseArea {
            anchors.fill: parent
            onClicked: tile.stage.OnClickThumbnail()
        }
    }
    // qmllint enable unqualified

    Tile {
        objectName: "charIntroThumbnail"
        stage: root.ctrl.CharIntroStage
        nameTag: "LES_STAGE_CHAR"
        detail: root.ctrl.letter + " " + root.ctrl.CharIntroStage.ThumbnailRomajiLabel.plainText
        MojiView {
            anchors.fill: parent
            node: root.ctrl.CharIntroStage.ThumbnailKanaMoji
        }
    }
    Tile {
        objectName: "keywordThumbnail"
        stage: root.ctrl.KeywordStage
        nameTag: "LES_STAGE_KEYWORD"
        detail: root.ctrl.KeywordStage.ThumbnailKeywordLabel.plainText
        RichLabel {
            anchors.centerIn: parent
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 22
            font.bold: true
            maximumLineCount: 3
            elide: Text.ElideRight
            Accessible.ignored: true
            node: root.ctrl.KeywordStage.ThumbnailKeywordLabel
        }
    }
    Tile {
        objectName: "newPrimThumbnail"
        stage: root.ctrl.NewPrimStage
        nameTag: "LES_STAGE_NEWPRIM"
        detail: root.ctrl.NewPrimStage.ThumbnailPrimNameLabel.plainText
        RichLabel {
            anchors.centerIn: parent
            font.pixelSize: 56
            node: root.ctrl.NewPrimStage.ThumbnailSpriteLabel
        }
    }
    Tile {
        objectName: "primsThumbnail"
        stage: root.ctrl.PrimsStage
        nameTag: "LES_STAGE_PRIMS"
        PrimsDiagramView {
            anchors.fill: parent
            node: root.ctrl.PrimsStage.ThumbnailPrimsDiagram
        }
    }
    Tile {
        objectName: "storyThumbnail"
        stage: root.ctrl.StoryStage
        nameTag: "STORY_TITLE"
        RichLabel {
            anchors.fill: parent
            font.pixelSize: 16
            maximumLineCount: 5
            elide: Text.ElideRight
            color: Theme.softInk
            Accessible.ignored: true
            node: root.ctrl.StoryStage.PopupStoryLabel
        }
    }
}
