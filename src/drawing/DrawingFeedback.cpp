/*
 * Turns drawing results into what the learner sees: a line of text in the speech bubble and a
 * matching face. The showing methods settle the text first and end in FadeInBubble, which restarts
 * the pop from nothing. The face depends on two remembered values, the script and the picture
 * index, so either can change without losing the other. A success also turns the score into a
 * whole percentage, then into a rank and XP, and hands the XP back to the caller.
 */
#include "drawing/DrawingFeedback.h"

#include "core/Localisation.h"
#include "core/PracticeQuestion.h"
#include "drawing/DrawingHelpers.h"
#include "platform/Sequence.h"

#include <cmath>

namespace sseugi {

using drawing::loc;

namespace {
// The position in the list is the picture's number, 0 to 8, so the Face values index it directly;
// DirectionFace, 8, is the last entry.
QStringList faces(const QString& set) {
    QStringList out;
    for (int i = 0; i < 9; ++i)
        out << QStringLiteral("image://asset/Pictures/Faces/%1/face%2").arg(set).arg(i);
    return out;
}
} // namespace

DrawingFeedback::DrawingFeedback(const QString& name, Node* parent)
    : Node(name, parent), HiraFaceSprites(faces(QStringLiteral("Hira"))),
      KataFaceSprites(faces(QStringLiteral("Kata"))) {
    FaceImage = new ImageNode(QStringLiteral("FaceImage"), this);
    SpeechBubble = new Node(QStringLiteral("SpeechBubble"), this);
    FeedbackLabel = new LabelNode(QStringLiteral("FeedbackLabel"), SpeechBubble);
    SpeechBubble->hide();
    FaceImage->setPicture(HiraFaceSprites.value(_spriteIndex));
}

void DrawingFeedback::setKanaSet(sseugi::KanaSet ks) {
    if (ks == _kanaSet)
        return;
    _kanaSet = ks;
    // Setting the same index again keeps the expression and swaps only the script's picture.
    SetFaceSprite(_spriteIndex);
}

void DrawingFeedback::SetFaceSprite(int i) {
    const QStringList& set = _kanaSet == KanaSet::Hiragana ? HiraFaceSprites : KataFaceSprites;
    // An index outside the list changes neither the picture nor _spriteIndex, so a later change of
    // script still has a usable index.
    if (i < 0 || i >= set.size())
        return;
    FaceImage->setPicture(set[i]);
    _spriteIndex = i;
}

void DrawingFeedback::FadeInBubble() {
    // A pop still running would go on writing the same horizontal scale as the new one.
    if (m_popSequence)
        m_popSequence->kill();
    SpeechBubble->show();
    SpeechBubble->setScaleX(0);
    QEasingCurve back(QEasingCurve::OutBack);
    // OutBack carries the width a little past 1.0 before it settles there.
    back.setOvershoot(1.1);
    Node* bubble = SpeechBubble;
    m_popSequence = &(new Sequence(this))
                         ->append([bubble] { return bubble->scaleX(); },
                                  [bubble](double v) { bubble->setScaleX(v); }, 1.0, 0.3, back)
                         .play();
}

// Plain text leaves the face as it was; the overloads that take a result choose one.
void DrawingFeedback::Show(const QString& text) {
    FeedbackLabel->setText(text);
    FadeInBubble();
}

QString DrawingFeedback::infoTag(const DrawingResult& r) {
    switch (r.curRep) {
    case 0:
        return QStringLiteral("DRAW_REP0");
    case 1:
        return r.hasKeyword ? QStringLiteral("DRAW_REP1_KEYWORD")
                            : QStringLiteral("DRAW_REP1_NO_KEYWORD");
    case 2:
        return QStringLiteral("DRAW_REP2");
    case 3:
        return QStringLiteral("DRAW_REP3");
    case 4:
        return r.hasKeyword ? QStringLiteral("DRAW_REP4_KEYWORD")
                            : QStringLiteral("DRAW_REP4_NO_KEYWORD");
    case 5:
        return QStringLiteral("DRAW_REP5");
    default:
        return {};
    }
}

void DrawingFeedback::ShowInfo(const DrawingResult& r) {
    const QString tag = infoTag(r);
    SetFaceSprite(InfoFace);
    // An empty tag bypasses loc, which would show a lone "?" when there are no texts.
    FeedbackLabel->setText(tag.isEmpty() ? QString() : loc(m_localisation, tag));
    FadeInBubble();
}

void DrawingFeedback::Show(const DrawingResult& r) {
    // Stroke indexes count from 0 but the learner's from 1: mistakeStroke 2 reads as "3" in place
    // of <NUM>.
    const QString num = QString::number(r.mistakeStroke + 1);
    QString text;
    switch (r.drawingError) {
    case DrawingError::ErrorNoMatch:
        text = loc(m_localisation, QStringLiteral("DRAW_MISS_NO_MATCH"));
        SetFaceSprite(NoMatchFace);
        break;
    case DrawingError::ErrorDirection:
        text = loc(m_localisation, QStringLiteral("DRAW_MISS_DIRECTION"));
        SetFaceSprite(DirectionFace);
        break;
    case DrawingError::ErrorStroke:
        text = loc(m_localisation, QStringLiteral("DRAW_MISS_STROKE"))
                   .replace(QStringLiteral("<NUM>"), num);
        SetFaceSprite(StrokeFace);
        break;
    case DrawingError::ErrorStrokeDirection:
        text = loc(m_localisation, QStringLiteral("DRAW_MISS_STROKE_DIR"))
                   .replace(QStringLiteral("<NUM>"), num);
        SetFaceSprite(StrokeDirFace);
        break;
    case DrawingError::SizeOrPosition:
        text = loc(m_localisation, QStringLiteral("DRAW_MISS_SIZEPOS"));
        SetFaceSprite(DirectionFace);
        break;
    case DrawingError::TooShort:
        text = loc(m_localisation, QStringLiteral("DRAW_MISS_TOO_SHORT"));
        SetFaceSprite(NoMatchFace);
        break;
    }
    // The icon follows isError alone; the wording and face come from drawingError.
    FeedbackLabel->setText(r.isError ? QStringLiteral("<sprite name=\"exclamation\">") + text
                                     : text);
    FadeInBubble();
}

// A score of 0.125 gives 12.5 and so 12, while 0.375 gives 37.5 and so 38.
int DrawingFeedback::percentage(float matchScore) {
    const float product = matchScore * 100.0f;
    return int(std::nearbyint(product)); // the default rounding mode: ties to even
}

// The limits must match those in experience(), or the praise and the XP beside it would disagree.
// Rounding comes first: 0.896 becomes 90, which is RANK2 and 3 XP.
QString DrawingFeedback::rankTag(int p) {
    if (p < 85)
        return QStringLiteral("DRAW_GOOD_RANK4");
    if (p < 90)
        return QStringLiteral("DRAW_GOOD_RANK3");
    if (p < 95)
        return QStringLiteral("DRAW_GOOD_RANK2");
    return QStringLiteral("DRAW_GOOD_RANK1");
}

// There is no lower limit, so even 0 percent earns 1 XP.
int DrawingFeedback::experience(int p) {
    return p < 85 ? 1 : p < 90 ? 2 : p < 95 ? 3 : 4;
}

int DrawingFeedback::showSuccess(float matchScore) {
    const int p = percentage(matchScore);
    const int xp = experience(p);
    SetFaceSprite(SuccessFace);
    FeedbackLabel->setText(QStringLiteral("<sprite name=\"tick\">") +
                           loc(m_localisation, rankTag(p)) + QStringLiteral(" +") +
                           QString::number(xp) + QStringLiteral(" XP"));
    FadeInBubble();
    return xp;
}

int DrawingFeedback::ShowSuccess(const DrawingResult& r) {
    return showSuccess(r.matchScore);
}

int DrawingFeedback::ShowSuccess(const PracticeQuestion& pq) {
    return showSuccess(pq.matchScore);
}

// The label keeps its old text while hidden; each way of showing the bubble replaces it first.
void DrawingFeedback::Hide() {
    if (m_popSequence)
        m_popSequence->kill(true);
    SpeechBubble->hide();
    SetFaceSprite(RestingFace);
}

} // namespace sseugi
