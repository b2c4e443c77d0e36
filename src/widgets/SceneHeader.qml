import QtQuick
import Sseugi.Widgets

// A scene's header: a label node, centred, in the header's look. The frame shows one at its top;
// a scene whose header scrolls with its content places its own.
RichLabel {
    color: Theme.accentDark
    font.pixelSize: Theme.headerSize
    font.bold: true
    horizontalAlignment: Text.AlignHCenter
}
