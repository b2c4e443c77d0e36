// Prints what a screen of fifty strokes costs: the triangulation of one full redraw, and frames
// rendered by a window whose fifty polylines all change every frame.
#include "platform/Polyline.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <cmath>
#include <cstdio>

using namespace sseugi;

namespace {
// Samples one sine period at 101 points in the unit square, with y between 0.1 and 0.9. Both
// arguments only shift the phase: stroke 0 at frame 6 has the shape of stroke 1 at frame 0 (6 *
// 0.05 = 0.3). Each new frame number therefore gives different points.
QList<QPointF> stroke(int i, int frame) {
    QList<QPointF> pts;
    for (int k = 0; k <= 100; ++k) {
        const double t = k / 100.0;
        pts << QPointF(0.1 + 0.8 * t, 0.5 + 0.4 * std::sin(6.28 * t + i * 0.3 + frame * 0.05));
    }
    return pts;
}
} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    constexpr int strokes = 50;

    QList<QList<QPointF>> all;
    for (int i = 0; i < strokes; ++i) {
        QList<QPointF> px;
        for (const QPointF& p : stroke(i, 0))
            px << QPointF(p.x() * 600, (1 - p.y()) * 600);
        // Scales to a 600 pixel box and turns y downwards: (0.1, 0.5) becomes (60, 300).
        all << px;
    }
    QElapsedTimer t;
    t.start();
    const int rounds = 200;
    // Summed over all rounds, then divided by rounds when printed, to give the count of one
    // redraw.
    qsizetype vertices = 0;
    for (int r = 0; r < rounds; ++r)
        for (const auto& px : all)
            vertices += PolylineItem::triangulate(px, 12).size();
    const double triMs = t.nsecsElapsed() / 1e6 / rounds;
    std::printf("case=triangulate50 strokes=%d points=101 ms_per_redraw=%.3f vertices=%lld\n",
                strokes, triMs, static_cast<long long>(vertices / rounds));

    QQuickWindow window;
    window.resize(600, 600);
    QList<PolylineItem*> items;
    for (int i = 0; i < strokes; ++i) {
        // The window's content item is the parent and owns the item, so nothing here deletes it.
        auto* item = new PolylineItem(window.contentItem());
        item->setSize(QSizeF(600, 600));
        item->setThickness(12);
        items << item;
    }
    window.show();
    int frames = 0;
    const int target = 120;
    QElapsedTimer f;
    // The signal may come from the render thread; the queued connection runs the handler on the
    // window's thread, where items may be changed.
    QObject::connect(
        &window, &QQuickWindow::afterRendering, &window,
        [&] {
            if (frames == 0)
                f.start();
            if (++frames >= target) {
                app.quit();
                return;
            }
            for (int i = 0; i < strokes; ++i)
                items[i]->setPoints(stroke(i, frames));
        },
        Qt::QueuedConnection);
    for (int i = 0; i < strokes; ++i)
        items[i]->setPoints(stroke(i, 0));
    app.exec();
    // The clock starts in the first frame's handler, so 120 frames span 119 intervals.
    const double frameMs = f.nsecsElapsed() / 1e6 / std::max(1, frames - 1);
    std::printf(
        "case=window50 backend=%s frames=%d ms_per_frame=%.3f (every stroke changed every frame)\n",
        window.rendererInterface()->graphicsApi() == QSGRendererInterface::Software ? "software"
                                                                                    : "hardware",
        frames, frameMs);
    return 0;
}
