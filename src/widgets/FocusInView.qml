import QtQuick

// Keeps the control that has the keyboard focus in sight inside a scrolling view: Tab onto a
// control scrolled out of the view, or under its edge, scrolls it in whole.
Item {
    id: root
    property Flickable flickable
    // Room kept between the control and the view's edge, so that its focus ring shows too.
    property real margin: 24
    visible: false
    Connections {
        target: root.Window.window
        function onActiveFocusItemChanged() {
            const w = root.Window.window
            const f = w ? w.activeFocusItem : null
            const v = root.flickable
            if (!f || !v)
                return
            let inside = false
            for (let p = f.parent; p && !inside; p = p.parent)
                inside = p === v.contentItem
            if (!inside)
                return
            const top = f.mapToItem(v.contentItem, 0, 0).y - root.margin
            const bottom = top + f.height + 2 * root.margin
            const most = Math.max(0, v.contentHeight - v.height)
            if (top < v.contentY)
                v.contentY = Math.max(0, Math.min(most, top))
            else if (bottom > v.contentY + v.height)
                v.contentY = Math.max(0, Math.min(most, bottom - v.height))
        }
    }
}
