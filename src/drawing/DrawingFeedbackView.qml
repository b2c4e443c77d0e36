import QtQuick
import Sseugi.Drawing

// The face and its speech bubble. The bubble pops from its corner nearest the face.
Item {
    id: root
    property DrawingFeedback feedback
    // What the bubble says, as plain text.
    readonly property string verdict: label.plainText
    implicitHeight: 180

    Image {
        id: face
        objectName: "feedbackFace"
        width: 160
        height: 160
        anchors.verticalCenter: parent.verticalCenter
        source: root.feedback ? root.feedback.FaceImage.picture : ""
        sourceSize.width: Math.round(width)
        sourceSize.height: Math.round(height)
        fillMode: Image.PreserveAspectFit
        Accessible.ignored: true
    }
    Rectangle {
        id: bubble
        objectName: "speechBubble"
        readonly property Node node: root.feedback ? root.feedback.SpeechBubble : null
        anchors.left: face.right
        anchors.leftMargin: 24
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        height: Math.max(110, label.implicitHeight + 40)
        visible: node ? node.active : false
        radius: 28
        color: Theme.card
        border.color: Theme.line
        border.width: 3
        transform: Scale {
            origin.x: 0
            origin.y: bubble.height / 2
            xScale: bubble.node ? bubble.node.scaleX : 1
            yScale: bubble.node ? bubble.node.scaleX : 1
        }
        // An alert, so that a screen reader speaks each verdict as the bubble pops up.
        Accessible.role: Accessible.AlertMessage
        Accessible.name: label.plainText
        RichLabel {
            id: label
            objectName: "feedbackLabel"
            anchors.centerIn: parent
            width: parent.width - 40
            node: root.feedback ? root.feedback.FeedbackLabel : null
            horizontalAlignment: Text.AlignHCenter
            // The bubble says it.
            Accessible.ignored: true
        }
    }
}
