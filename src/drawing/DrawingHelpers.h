#pragma once

// Small helpers the drawing phase and the practice test share.

#include "core/Content.h"
#include "core/Localisation.h"
#include "platform/Node.h"
#include "platform/Polyline.h"
#include "platform/Sequence.h"
#include "widgets/AudioManager.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QString>

#include <algorithm>

namespace sseugi::drawing {

// An interface text in the learner's language; the tag with a "?" without the texts.
inline QString loc(const Localisation* localisation, const QString& tag) {
    return localisation ? localisation->GetLoc(tag) : tag + QLatin1Char('?');
}

// The letter's sound, at its own pace or slowed, where there is sound.
inline void playLetter(AudioManager* audio, const CharacterData* letter, bool slow) {
    if (!audio || !letter)
        return;
    if (slow)
        audio->PlayKanaSpeechSlow(letter->romaji, letter->kanaSet);
    else
        audio->PlayKanaSpeech(letter->romaji, letter->kanaSet);
}

inline QColor grey(double g) {
    return QColor::fromRgbF(float(g), float(g), float(g), 1);
}

// The bounding box of some points (a QList or a std::vector of QPointF); empty for none.
template <typename Points> QRectF bounds(const Points& pts) {
    if (pts.empty())
        return {};
    qreal x0 = pts[0].x(), x1 = x0, y0 = pts[0].y(), y1 = y0;
    for (const QPointF& p : pts) {
        x0 = std::min(x0, p.x());
        x1 = std::max(x1, p.x());
        y0 = std::min(y0, p.y());
        y1 = std::max(y1, p.y());
    }
    return QRectF(QPointF(x0, y0), QPointF(x1, y1));
}

// The middle of the bounding box of some unit-square points.
inline QPointF centre(const QList<QPointF>& pts) {
    if (pts.isEmpty())
        return {};
    const QRectF box = bounds(pts);
    return {box.x() + box.width() / 2, box.y() + box.height() / 2};
}

// Guides are as large as the drawing area, which the view sizes after the phase has started.
inline void sizeGuides(Node* guideTemplate, Node* guides, float areaSize) {
    guideTemplate->setSize({areaSize, areaSize});
    for (Node* g : guides->children())
        g->setSize({areaSize, areaSize});
}

// A node's alpha as an animated value, its colour kept; nothing once the node is gone.
template <class N> auto alphaSetter(QPointer<N> node) {
    return [node](double a) {
        if (!node)
            return;
        QColor k = node->color();
        k.setAlphaF(float(a));
        node->setColor(k);
    };
}

// The learner's line fades out from `at` over `seconds`.
inline void fadeOut(Sequence& seq, double at, PolylineNode* line, double seconds) {
    QPointer<PolylineNode> dp(line);
    seq.insert(
        at, [dp] { return dp ? dp->color().alphaF() : 0.0; }, alphaSetter(dp), 0.0, seconds,
        Sequence::defaultEase());
}

// The node slides to `to` from `at` over `seconds` (a correct stroke coming home over the one
// drawn).
inline void slideTo(Sequence& seq, double at, Node* node, QPointF to, double seconds) {
    QPointer<Node> gp(node);
    seq.insert(
        at, [gp] { return gp ? gp->anchoredPosition().x() : 0.0; },
        [gp](double v) {
            if (gp)
                gp->setAnchoredPosition({v, gp->anchoredPosition().y()});
        },
        to.x(), seconds, Sequence::defaultEase());
    seq.insert(
        at, [gp] { return gp ? gp->anchoredPosition().y() : 0.0; },
        [gp](double v) {
            if (gp)
                gp->setAnchoredPosition({gp->anchoredPosition().x(), v});
        },
        to.y(), seconds, Sequence::defaultEase());
}

} // namespace sseugi::drawing
