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
    RichLabel {
        width: root.width
        height: root.panel && root.panel.StoryLabel.size.height > 0 ? root.panel.StoryLabel.size.height : implicitHeight
        node: root.panel ? root.panel.StoryLabel : null
        clip: true
    }
}
