import QtQuick
import Sseugi.Drawing

// The keyword and story beside the drawing area of the extended lesson scene.
Column {
    id: root
    property DrawPhaseStoryPanel panel
    visible: panel ? panel.active : false
    spacing: 20
    // Every line the panel shows, top and foot from its top, in order: a view that shows a part
    // of it may end at a line's foot without cutting it through its glyphs. A rich-text label
    // does not tell its lines (its line count is one, and a picture in a line makes that line
    // taller), so each label's text is laid out again, unseen, by an editor's layout, which does.
    // Measured again whenever a label or its ruler moves, resizes or is laid out anew.
    readonly property var lines: measureLines()
    function measureLines() {
        const found = []
        for (const [label, ruler] of [[keyword, keywordRuler], [story, storyRuler]]) {
            if (!label.visible || label.height <= 0 || ruler.width <= 0 || ruler.contentHeight <= 0)
                continue
            const first = found.length
            let top = -1
            for (let i = 0; i <= ruler.length; ++i) {
                const r = ruler.positionToRectangle(i)
                if (r.y > top + 0.5) {
                    found.push({ top: label.y + r.y, foot: label.y + r.y + r.height })
                    top = r.y
                } else {
                    const last = found[found.length - 1]
                    last.foot = Math.max(last.foot, label.y + r.y + r.height)
                }
                // A picture's line may reach a pixel into the next; each line ends where the
                // next begins.
                if (found.length > first + 1 &&
                        found[found.length - 2].foot > found[found.length - 1].top)
                    found[found.length - 2].foot = found[found.length - 1].top
            }
        }
        return found
    }
    component Ruler: TextEdit {
        visible: false
        readOnly: true
        activeFocusOnTab: false
        textFormat: TextEdit.RichText
        wrapMode: TextEdit.WordWrap
        Accessible.ignored: true
    }
    Ruler {
        id: keywordRuler
        width: keyword.width
        font: keyword.font
        text: keyword.node ? keyword.node.displayText : ""
    }
    Ruler {
        id: storyRuler
        width: story.width
        font: story.font
        text: story.node ? story.node.displayText : ""
    }
    // The line an edge at `y` cuts through, or null where it cuts none.
    function lineCut(y) {
        for (const l of lines)
            if (l.top + 1 < y && y < l.foot - 1)
                return l
        return null
    }
    // The foot of the last line that ends at or above `y`; 0 if none does.
    function footAbove(y) {
        let foot = 0
        for (const l of lines)
            if (l.foot <= y + 0.5)
                foot = l.foot
        return foot
    }

    RichLabel {
        id: keyword
        width: root.width
        node: root.panel ? root.panel.KeywordLabel : null
        font.bold: true
        font.pixelSize: Theme.headerSize
    }
    // The story at its whole height: the view it sits in scrolls it, never cuts it off.
    RichLabel {
        id: story
        objectName: "drawPhaseStoryLabel"
        width: root.width
        node: root.panel ? root.panel.StoryLabel : null
    }
}
