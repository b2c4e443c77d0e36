#pragma once

// A drawing phase on a character made for the test, on the shipped course's texts, with its
// recognitions run in place (or held, or with their distances replaced).
#include "SurfaceFixtures.h"
#include "TestSupport.h"

#include "drawing/DrawManager.h"
#include "widgets/AlertDialog.h"

#include <cmath>
#include <memory>
#include <optional>

namespace sseugi::test {

// Three strokes that no two of the recogniser's views confuse: a bar across the top, a bar down
// the left, a diagonal down to the right.
inline const QList<Unit> ThreeStrokes{
    {{0.2, 0.75}, {0.8, 0.75}}, {{0.3, 0.6}, {0.3, 0.1}}, {{0.5, 0.55}, {0.85, 0.1}}};
inline const Unit Scribble{{0.1, 0.1}, {0.9, 0.3}, {0.1, 0.5}, {0.9, 0.7}, {0.1, 0.9}};

// n strokes from near the centre outwards, each turned a little further, so that a letter of many
// strokes still has strokes a fixed-area match tells apart.
inline QList<Unit> fanStrokes(int n) {
    QList<Unit> out;
    for (int k = 0; k < n; ++k) {
        const double a = 2 * M_PI * k / n;
        out << Unit{{0.5 + 0.08 * std::cos(a), 0.5 + 0.08 * std::sin(a)},
                    {0.5 + 0.45 * std::cos(a), 0.5 + 0.45 * std::sin(a)}};
    }
    return out;
}

inline Unit reversed(Unit u) {
    std::reverse(u.begin(), u.end());
    return u;
}

struct Letter {
    StrokePattern pattern;
    CharacterData cd;
    Letter(const QList<Unit>& strokes, const QString& kana, KanaSet ks = KanaSet::Hangul,
           const QString& keyword = QStringLiteral("keyword")) {
        pattern.id = (QStringLiteral("test_") + kana).toStdString();
        for (const Unit& u : strokes)
            pattern.strokes.push_back(line(u));
        cd.kana = kana;
        cd.romaji = QStringLiteral("r") + kana;
        cd.kanaSet = ks;
        cd.keyword = keyword;
        cd.gesturePattern = &pattern;
    }
    Letter(const Letter&) = delete;
};

struct Phase {
    TestApp t{QStringLiteral(SSEUGI_CONTENT_DIR)};
    AppManager* app = nullptr;
    std::unique_ptr<DrawManager> dm;
    // Replaces the distances of every matched attempt when set.
    std::optional<float> distance;
    std::optional<recogniser::MatchScore> forced;

    explicit Phase(bool executorInPlace = true) {
        app = &t.start();
        dm = std::make_unique<DrawManager>(QStringLiteral("DrawPanel"));
        dm->init(t.services());
        dm->surface()->setSize(QSizeF(600, 600));
        if (executorInPlace)
            dm->judge()->setRecognitionExecutor(
                [this](RecognitionJob job, RecognitionDelivery deliver) {
                    recogniser::MatchResult m = job();
                    if (forced)
                        m.score = *forced;
                    else if (distance && m.matched())
                        m.score = {*distance, *distance, *distance};
                    deliver(m);
                });
    }
    DrawingSurface& surface() const { return *dm->surface(); }
    StrokeJudge& judge() const { return *dm->judge(); }
    DrawingFeedback& feedback() const { return *dm->drawingFeedback(); }
    QString bubble() const { return feedback().feedbackLabel()->text(); }
    QString loc(const char* tag) const { return app->GetLoc(QString::fromLatin1(tag)); }

    void start(const CharacterData& cd) {
        dm->Init(&cd);
        dm->OnClickContinueButton();
    }
    void draw(const Unit& u) { drag(surface(), u); }
    // Draws the expected strokes of the repetition from the current one to its last; the clock
    // runs on past every correct-stroke step.
    void finishRepetition(const QList<Unit>& strokes) {
        while (dm->curStrokeIndex() >= 0 && dm->curStrokeIndex() < strokes.size()) {
            const int k = dm->curStrokeIndex();
            const int rep = dm->curRep();
            draw(strokes[k]);
            Clock::step(k + 1 < strokes.size() ? 0.4 : 1.1);
            if (k + 1 == strokes.size() || dm->curRep() != rep)
                break;
        }
    }
    // Finishes the repetition and presses Continue.
    void nextRepetition(const QList<Unit>& strokes) {
        finishRepetition(strokes);
        dm->OnClickContinueButton();
    }
    AlertDialog* dialog() const { return dm->openDialog(); }
    void press(int button) {
        AlertDialog* d = dialog();
        QVERIFY(d);
        d->OnClickButton(d->buttonPanel()->child(QString::number(button)));
    }
};

} // namespace sseugi::test
