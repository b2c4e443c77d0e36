import QtQuick
import Sseugi.Drawing

// The keyword and story beside the drawing area of the extended lesson scene.
Column {
    id: root
    property DrawPhaseStoryPanel panel
    visible: panel ? panel.active : false
    spacing: 20
    RichLabel {
        width: root.width
        node: root.panel ? root.panel.KeywordLabel : null
        font.bold: true
        font.pixelSize: Theme.headerSize
    }
    // The story at its whole height: the view it sits in scrolls it, never cuts it off.
    RichLabel {
        objectName: "drawPhaseStoryLabel"
        width: root.width
        node: root.panel ? root.panel.StoryLabel : null
    }
}
