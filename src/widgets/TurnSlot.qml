import QtQuick

// A place a block of a scene takes in one of the stage's two layouts. A block that stands in
// another column across than upright is declared in one slot and binds its `parent` to the slot
// of the layout shown (`parent: frame.across ? acrossSlot : uprightSlot`). The slots keep their
// places in their columns, so the block comes back where it was and Tab and a screen reader meet
// it in the order of the column it stands in; an empty slot takes no room. The block keeps its
// items, their state and the keyboard focus through the turn.
Item {
    readonly property Item block: children.length > 0 ? children[0] : null
    visible: block !== null
    height: block ? block.height : 0
}
