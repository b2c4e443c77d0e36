import QtQuick
import Sseugi.Drawing

// An image node placed the way the diagrams place their markers: the anchored position is measured
// from the centre of the parent item, y up, in node units of `unit` pixels each, and the rotation
// turns counter-clockwise.
Image {
    property ImageNode node
    property real unit: 1
    visible: node ? node.active : false
    width: node ? node.size.width * unit : 0
    height: node ? node.size.height * unit : 0
    x: parent.width / 2 + (node ? node.anchoredPosition.x * unit : 0) - width / 2
    y: parent.height / 2 - (node ? node.anchoredPosition.y * unit : 0) - height / 2
    rotation: node ? -node.rotation : 0
    opacity: node ? node.color.a : 1
    // One cached picture per tint, whatever the marker's size.
    source: node && node.picture ? node.picture + "?tint=" + Qt.rgba(node.color.r, node.color.g, node.color.b, 1).toString().substring(1).toUpperCase() : ""
    sourceSize.width: 64
    sourceSize.height: 64
    smooth: true
}
