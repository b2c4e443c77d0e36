import QtQuick

// Keeps the control that has the keyboard focus in sight inside a scrolling view: Tab onto a
// control scrolled out of the view, or under its edge, scrolls it in whole, also once the view's
// content is laid out anew.
//
// Given the view's column of blocks (`blocks`), it also keeps the learner's place while the view
// changes size, as when a phone turns: the block at the top of the view stays at its top, scrolled
// by the same share of its height, however its lines wrap again, and a focused control inside is
// kept in sight from there, unless the learner has scrolled the view since it took the focus:
// then what they scrolled to is their place. Without it, a view that grows shorter would show
// other lines than the learner was reading, or none.
Item {
    id: root
    property Flickable flickable
    property Item blocks: null
    // False for a view that keeps its own focused control in sight; it scrolls what it keeps in
    // from the place kept on `placeKept`.
    property bool keepsFocus: true
    signal placeKept()
    // Room kept between the control and the view's edge, so that its focus ring shows too.
    property real margin: 24
    property var focused: null
    visible: false
    // The place kept: the block at the top of the view and how far down it the view starts. It is
    // read when the learner scrolls (a finger, a wheel, Tab) and only then: the view's own
    // fix-ups while the stage turns through its sizes are not the learner's.
    property Item topBlock: null
    property real topShare: 0
    property bool placing: false
    property bool scrolledSinceFocus: false
    // Whether the item lies in the view's content: a block that moves to another column as the
    // stage turns takes its controls out of the view.
    function holds(item) {
        for (let p = item ? item.parent : null; p; p = p.parent)
            if (p === root.flickable.contentItem)
                return true
        return false
    }
    function remember() {
        const v = root.flickable
        const b = root.blocks
        if (!v || !b || root.placing)
            return
        // At the top the view stays at the top, however its blocks move.
        root.topBlock = null
        root.topShare = 0
        if (v.contentY <= 0)
            return
        const y = v.contentY - b.mapToItem(v.contentItem, 0, 0).y
        for (let i = 0; i < b.children.length; ++i) {
            const c = b.children[i]
            if (!c.visible || c.height <= 0 || c.y + c.height <= y)
                continue
            root.topBlock = c
            root.topShare = Math.max(0, Math.min(1, (y - c.y) / c.height))
            return
        }
    }
    function keepPlace() {
        const v = root.flickable
        const b = root.blocks
        if (!v || !b)
            return
        root.placing = true
        const w = root.Window.window
        const f = w ? w.activeFocusItem : null
        const most = Math.max(0, v.contentHeight - v.height)
        let y = 0
        if (root.topBlock && root.topBlock.parent === b)
            y = b.mapToItem(v.contentItem, 0, 0).y + root.topBlock.y
                + root.topShare * root.topBlock.height
        v.contentY = Math.max(0, Math.min(most, y))
        // From the place read, as little further as shows the focused control: turned back, the
        // view stands where it stood.
        root.placeKept()
        if (f && holds(f) && root.keepsFocus && !root.scrolledSinceFocus) {
            root.focused = f
            reveal()
        }
        root.placing = false
    }
    function reveal() {
        const v = root.flickable
        const f = root.focused
        if (!f || !v || !f.activeFocus || !holds(f))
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
            root.scrolledSinceFocus = false
            if (!f || !root.flickable)
                return
            if (root.holds(f))
                root.focused = f
            if (root.keepsFocus) {
                root.reveal()
                root.remember()
            }
        }
    }
    Connections {
        target: root.flickable
        function onContentHeightChanged() { root.blocks ? root.keepPlace() : root.keepsFocus && root.reveal() }
        function onHeightChanged() { root.blocks ? root.keepPlace() : root.keepsFocus && root.reveal() }
        function onWidthChanged() { if (root.blocks) root.keepPlace() }
        function onContentYChanged() { if (root.flickable.moving) root.remember() }
        function onMovementStarted() { root.scrolledSinceFocus = true }
        function onMovementEnded() { root.remember() }
    }
}
