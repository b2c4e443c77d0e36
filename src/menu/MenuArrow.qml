import QtQuick
import Sseugi

// A parent button's arrow: it points right while collapsed and turns down as the parent expands.
Image {
    property ParentMenuButton button
    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
    width: 44
    height: 44
    source: "image://asset/Pictures/UI/arrow_right?tint=7A7269"
    sourceSize.width: Math.round(width)
    sourceSize.height: Math.round(height)
    // The node turns its arrow counter-clockwise in degrees; the screen turns clockwise.
    rotation: button ? -button.ExpandImage.rotation : 0
    Accessible.ignored: true
}
