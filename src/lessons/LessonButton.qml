import QtQuick
import Sseugi

// A lesson button that the keyboard and assistive tools can press as well as mouse and touch.
AppButton {
    id: root
    activeFocusOnTab: true
    border.color: activeFocus ? Theme.accentDark : (primary ? "transparent" : Theme.line)
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()
    Keys.onSpacePressed: root.clicked()
    Accessible.onPressAction: root.clicked()
}
