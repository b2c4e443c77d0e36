import QtQuick
import Sseugi

// The lesson's vertical scroll view on its node: the node's content y is the scroll position, and
// before a jump the controller asks for the layout, so each target node learns where its item sits
// in the content.
Flickable {
    id: root
    property LessonScrollView view
    // [{ item: <Item>, node: <Node> }]: the panels the controller scrolls to.
    property var targets: []
    default property alias items: column.data
    property bool syncing: false

    visible: view ? view.active : false
    contentWidth: width
    contentHeight: column.y + column.height + 200
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    flickableDirection: Flickable.VerticalFlick

    // The room the view has on the page, which the controller lays the drawing phase out in;
    // the view itself may end higher, above a card or the buttons.
    property real pageHeight: height
    function report() {
        if (view)
            view.size = Qt.size(width, pageHeight)
    }
    function jump() {
        if (!view)
            return
        syncing = true
        const y = view.Content.anchoredPosition.y
        contentY = Math.max(0, Math.min(y, Math.max(0, contentHeight - height)))
        syncing = false
    }
    onWidthChanged: report()
    onPageHeightChanged: report()
    Component.onCompleted: report()
    onContentYChanged: if (!syncing && view) view.Content.anchoredPosition = Qt.point(0, contentY)

    Connections {
        target: root.view ? root.view.Content : null
        function onLayoutChanged() { root.jump() }
    }
    Connections {
        target: root.view
        function onLayoutRequested() {
            column.forceLayout()
            for (let i = 0; i < root.targets.length; ++i) {
                const t = root.targets[i]
                t.node.anchoredPosition = Qt.point(0, t.item.mapToItem(column, 0, 0).y + column.y)
            }
        }
    }

    FocusInView { flickable: root }

    Column {
        id: column
        // A wide stage (across) keeps the lines to a readable length, the column in the middle.
        width: Math.min(root.width - 80, 1000)
        x: Math.max(40, (root.width - width) / 2)
        y: 10
        spacing: 28
    }
}
