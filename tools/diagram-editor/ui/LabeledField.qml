import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A caption and a one-line text input; `edited` fires when the author finishes (Return, Enter or
// leaving the field).
RowLayout {
    id: root
    property alias label: caption.text
    property alias field: input
    property alias text: input.text
    property string fieldName
    signal edited(string text)
    spacing: 4

    Label {
        id: caption
        font.pixelSize: 14
    }
    TextField {
        id: input
        objectName: root.fieldName
        Layout.fillWidth: true
        Layout.minimumWidth: 60
        Layout.preferredHeight: 30
        font.pixelSize: 14
        topPadding: 4
        bottomPadding: 4
        selectByMouse: true
        Accessible.role: Accessible.EditableText
        Accessible.name: caption.text
        onEditingFinished: root.edited(text)
    }
}
