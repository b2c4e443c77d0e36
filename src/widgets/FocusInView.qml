import QtQuick

// Keeps the control that has the keyboard focus in sight inside a scrolling view: Tab onto a
// control scrolled out of the view, or under its edge, scrolls it in whole, also once the view's
// content is laid out anew.
Item {
    id: root
    property Flickable flickable
    // Room kept between the control and the view's edge, so that its focus ring shows too.
    property real margin: 24
    property var focused: null
    visible: false
    function reveal() {
        const v = root.flickable
        const f = root.focused
        if (!f || !v || !f.activeFocus)
            return
        const top = f.mapToItem(v.contentItem, 0, 0).y - root.margin
        const bottom = top + f.height + 2 * root.margin
        const most = Math.max(0, v.contentHeight - v.height)
        if (top < v.contentY)
            v.contentY = Math.max(0, Math.min(most, top))
        else if (bottom > v.contentY + v.height)
            v.contentY = Math.max(0, Math.min(most, bottom - v.height))
    }
    Connections {
        target: root.Window.window
        function onActiveFocusItemChanged() {
            const w = root.Window.window
            const f = w ? w.activeFocusItem : null
            root.focused = null
            if (!f || !root.flickable)
                return
            let inside = false
            for (let p = f.parent; p && !inside; p = p.parent)
                inside = p === root.flickable.contentItem
            if (inside)
                root.focused = f
            root.reveal()
        }
    }
    Connections {
        target: root.flickable
        function onContentHeightChanged() { root.reveal() }
        function onHeightChanged() { root.reveal() }
    }
}
