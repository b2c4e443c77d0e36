import QtQuick
import Sseugi

// The top of the lesson's content: the lesson number, the letter's place in the lesson and its
// experience bar, or in review the way back to the bookmark.
Column {
    id: root
    property LessonSceneBase ctrl
    spacing: 16
    SceneHeader {
        objectName: "lessonHeader"
        width: root.width
        node: root.ctrl.HeaderLabel
    }
    Item {
        objectName: "progressPanel"
        width: root.width
        height: 64
        visible: root.ctrl.ProgressPanel.active
        CounterView {
            objectName: "lessonProgCounter"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            visible: root.ctrl.LessonProgCounter.active
            counter: root.ctrl.LessonProgCounter
        }
        ProgBarView {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width * 0.5
            height: 56
            // The letter's own experience.
            label: root.ctrl.letter + " " + root.ctrl.RomajiLabel.plainText
            bar: root.ctrl.ProgBar
        }
    }
    LessonButton {
        objectName: "bookmarkButton"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: root.ctrl.BookmarkButton.active
        tag: "MENU_BOOKMARK"
        onClicked: root.ctrl.OnClickBookmarkButton()
    }
}
