#pragma once

// Contrast as a learner's eye meets it: measured on the pixels the window drew, never on the
// colours a theme means to use. A text drawn over a tinted card, faded by an opacity, or thinned
// by antialiasing is measured as it looks.
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRect>
#include <QString>
#include <algorithm>
#include <cmath>
#include <vector>

namespace sseugi::test {

inline double relativeLuminance(QRgb c) {
    auto lin = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(qRed(c)) + 0.7152 * lin(qGreen(c)) + 0.0722 * lin(qBlue(c));
}

inline double contrastRatio(QRgb a, QRgb b) {
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct MeasuredContrast {
    QRgb foreground = 0;
    QRgb background = 0;
    double ratio = 1;
    int pixels = 0; // how many pixels the rectangle held inside the picture
    QString describe() const {
        return QStringLiteral("%1 on %2: %3:1")
            .arg(QColor(foreground).name(), QColor(background).name())
            .arg(ratio, 0, 'f', 2);
    }
};

// Within rect of the picture: the background is the colour most of its pixels have; the
// foreground is what the strongest fiftieth of the other pixels reach against it (a glyph's core,
// an icon's body, a dot). The blended edges of antialiasing and a few stray pixels of a neighbour
// decide nothing; a text of one colour over one background measures as those two colours.
inline MeasuredContrast measureContrast(const QImage& shot, const QRect& rect) {
    MeasuredContrast m;
    const QRect r = rect & shot.rect();
    if (r.isEmpty())
        return m;
    const QImage img = shot.convertToFormat(QImage::Format_RGB32);
    std::vector<QRgb> px;
    px.reserve(size_t(r.width()) * size_t(r.height()));
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = r.left(); x <= r.right(); ++x)
            px.push_back(line[x] | 0xFF000000u);
    }
    m.pixels = int(px.size());
    std::vector<QRgb> sorted = px;
    std::sort(sorted.begin(), sorted.end());
    QRgb mode = sorted.front();
    size_t best = 0;
    for (size_t i = 0; i < sorted.size();) {
        size_t j = i;
        while (j < sorted.size() && sorted[j] == sorted[i])
            ++j;
        if (j - i > best) {
            best = j - i;
            mode = sorted[i];
        }
        i = j;
    }
    m.background = mode;
    m.foreground = mode;
    std::vector<std::pair<double, QRgb>> others;
    for (QRgb p : px)
        if (p != mode)
            others.emplace_back(contrastRatio(p, mode), p);
    // Fewer than three pixels of anything else: a plain patch, nothing drawn on it.
    if (others.size() < 3)
        return m;
    std::sort(others.begin(), others.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    const size_t at = std::max<size_t>(2, others.size() / 50);
    m.ratio = others[std::min(at, others.size() - 1)].first;
    m.foreground = others[std::min(at, others.size() - 1)].second;
    return m;
}

// Where an item is drawn in the picture's pixels, cut to what shows of it: inside every clipping
// item above it and inside the window.
inline QRect shownRect(QQuickItem* item, const QRectF& local, qreal devicePixelRatio = 1) {
    QRectF r = item->mapRectToScene(local);
    for (QQuickItem* p = item->parentItem(); p; p = p->parentItem())
        if (p->clip())
            r &= p->mapRectToScene(QRectF(0, 0, p->width(), p->height()));
    if (item->window())
        r &= QRectF(0, 0, item->window()->width(), item->window()->height());
    if (r.isEmpty())
        return {};
    const QRectF d(r.topLeft() * devicePixelRatio, r.size() * devicePixelRatio);
    return d.toAlignedRect();
}
inline QRect shownRect(QQuickItem* item, qreal devicePixelRatio = 1) {
    return shownRect(item, QRectF(0, 0, item->width(), item->height()), devicePixelRatio);
}

// The part of a text item its glyphs take: its painted size where its alignment puts it, a pixel
// of margin round it so that the background is measured beside the ink.
inline QRectF paintedTextRect(QQuickItem* text) {
    const qreal pw = std::min(text->property("paintedWidth").toReal(), text->width());
    const qreal ph = std::min(text->property("paintedHeight").toReal(), text->height());
    const int h = text->property("horizontalAlignment").toInt();
    const int v = text->property("verticalAlignment").toInt();
    const qreal x = h & Qt::AlignHCenter ? (text->width() - pw) / 2
                    : h & Qt::AlignRight ? text->width() - pw
                                         : 0;
    const qreal y = v & Qt::AlignVCenter  ? (text->height() - ph) / 2
                    : v & Qt::AlignBottom ? text->height() - ph
                                          : 0;
    return QRectF(x - 1, y - 1, pw + 2, ph + 2);
}

} // namespace sseugi::test
