import QtQuick
import QtQuick.Controls

// A button for mouse, touch, pen and keyboard: Return and Enter press it as Space does.
Button {
    id: root
    font.pixelSize: 14
    implicitHeight: 32
    implicitWidth: Math.max(64, implicitContentWidth + leftPadding + rightPadding)
    topPadding: 5
    bottomPadding: 5
    leftPadding: 10
    rightPadding: 10
    Accessible.role: Accessible.Button
    Accessible.name: text
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()
}
