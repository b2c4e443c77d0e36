import QtQuick
import QtQuick.Shapes
import Sseugi

// A chart on a card: `values` as bars (one a day) or as a line with the area under it, the
// highest figure at the top and the first and last day under it. One element for a screen
// reader, named by `name` with what it shows ("XP per day, last 30 days: highest 120 on 12
// December, total 1,530"); its parts are pictures of that.
Rectangle {
    id: root
    property string tag
    property string name
    property var values: []
    property bool bars: true
    property string topLabel
    property string firstLabel
    property string lastLabel
    // Shown in place of the plot while every value is 0.
    property string emptyTag: "PROGRESS_CHART_NO_DATA"

    readonly property int count: values.length
    readonly property real highest: {
        let m = 0
        for (let i = 0; i < values.length; ++i)
            m = Math.max(m, values[i])
        return m
    }
    readonly property bool empty: highest <= 0

    implicitHeight: title.height + plot.height + axis.height + 80
    radius: 24
    color: Theme.card
    border.color: Theme.line
    border.width: 3
    Accessible.role: Accessible.Chart
    Accessible.name: name

    TextLabel {
        id: title
        x: 28
        y: 20
        width: parent.width - 56
        tag: root.tag
        font.bold: true
        Accessible.ignored: true
    }
    Text {
        id: topText
        anchors.right: parent.right
        anchors.rightMargin: 28
        anchors.top: plot.top
        text: root.empty ? "" : root.topLabel
        color: Theme.softInk
        font.family: Theme.fontFamily
        font.pixelSize: Theme.bodySize - 6
        Accessible.ignored: true
    }

    Item {
        id: plot
        x: 28
        y: title.y + title.height + 16
        width: parent.width - 56 - topText.width - 16
        height: 200

        // The points of the figures in the plot's frame, y down.
        function px(i, n) { return n <= 1 ? width / 2 : i * width / (n - 1) }
        function py(v) { return height - (root.empty ? 0 : v / root.highest * (height - 6)) }

        Shape {
            anchors.fill: parent
            visible: !root.empty
            layer.enabled: true
            layer.samples: 4
            Accessible.ignored: true
            // The bars: one closed rectangle a value, drawn as one path.
            ShapePath {
                strokeColor: "transparent"
                fillColor: root.bars ? Theme.chartInk : "transparent"
                PathMultiline {
                    paths: {
                        if (!root.bars)
                            return []
                        const out = []
                        const n = root.count
                        const slot = plot.width / Math.max(1, n)
                        const w = Math.max(2, slot * 0.7)
                        for (let i = 0; i < n; ++i) {
                            if (root.values[i] <= 0)
                                continue
                            const x0 = i * slot + (slot - w) / 2
                            const y0 = plot.py(root.values[i])
                            out.push([Qt.point(x0, plot.height), Qt.point(x0, y0),
                                      Qt.point(x0 + w, y0), Qt.point(x0 + w, plot.height),
                                      Qt.point(x0, plot.height)])
                        }
                        return out
                    }
                }
            }
            // The area under the line.
            ShapePath {
                strokeColor: "transparent"
                fillColor: root.bars ? "transparent" : Theme.chartArea
                PathPolyline {
                    path: {
                        if (root.bars || root.count === 0)
                            return []
                        const n = root.count
                        const out = [Qt.point(plot.px(0, n), plot.height)]
                        for (let i = 0; i < n; ++i)
                            out.push(Qt.point(plot.px(i, n), plot.py(root.values[i])))
                        out.push(Qt.point(plot.px(n - 1, n), plot.height))
                        return out
                    }
                }
            }
            // The line itself.
            ShapePath {
                strokeColor: root.bars ? "transparent" : Theme.chartInk
                strokeWidth: 5
                fillColor: "transparent"
                joinStyle: ShapePath.RoundJoin
                capStyle: ShapePath.RoundCap
                PathPolyline {
                    path: {
                        if (root.bars || root.count === 0)
                            return []
                        const n = root.count
                        const out = []
                        for (let i = 0; i < n; ++i)
                            out.push(Qt.point(plot.px(i, n), plot.py(root.values[i])))
                        if (n === 1)
                            out.push(Qt.point(plot.px(0, 1) + 1, plot.py(root.values[0])))
                        return out
                    }
                }
            }
        }
        // The base line.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 3
            color: Theme.pageDot
            Accessible.ignored: true
        }
        TextLabel {
            anchors.centerIn: parent
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            visible: root.empty
            tag: root.emptyTag
            color: Theme.softInk
            Accessible.ignored: true
        }
    }
    Item {
        id: axis
        anchors.left: plot.left
        anchors.right: plot.right
        anchors.top: plot.bottom
        anchors.topMargin: 8
        height: first.height
        Text {
            id: first
            anchors.left: parent.left
            text: root.firstLabel
            color: Theme.softInk
            font.family: Theme.fontFamily
            font.pixelSize: Theme.bodySize - 6
            Accessible.ignored: true
        }
        Text {
            anchors.right: parent.right
            text: root.lastLabel
            color: Theme.softInk
            font.family: Theme.fontFamily
            font.pixelSize: Theme.bodySize - 6
            Accessible.ignored: true
        }
    }
}
