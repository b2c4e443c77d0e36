#pragma once

// Crafted letters of a practice quiz and a quiz screen made of them, on the shipped course's
// texts. Letters lie in the unit square (x right, y up).
#include "SurfaceFixtures.h"
#include "TestSupport.h"

#include "core/GlobalSettings.h"
#include "practice/PracticeManager.h"

#include <deque>

namespace sseugi::test {

// A top bar and a stem hanging from its middle.
inline const QList<Unit> TShape{{{0.2, 0.8}, {0.8, 0.8}}, {{0.5, 0.8}, {0.5, 0.2}}};
// A stem and a foot to its right.
inline const QList<Unit> LShape{{{0.2, 0.8}, {0.2, 0.2}}, {{0.2, 0.2}, {0.8, 0.2}}};
// One standing bar.
inline const QList<Unit> IShape{{{0.5, 0.9}, {0.5, 0.1}}};

struct Letter {
    StrokePattern pattern;
    CharacterData cd;
    PrimitiveData prim;
    Letter(const QList<Unit>& strokes, const QString& kana, KanaSet ks = KanaSet::Hangul) {
        pattern.id = (QStringLiteral("test_") + kana).toStdString();
        for (const Unit& u : strokes)
            pattern.strokes.push_back(line(densify(u, 0.05)));
        cd.kana = kana;
        cd.romaji = QStringLiteral("ji-") + kana;
        cd.romaja = QStringLiteral("ja-") + kana;
        cd.kanaSet = ks;
        cd.keyword = QStringLiteral("keyword of ") + kana;
        for (int L = 0; L < 5; ++L) {
            cd.keywordLoc << QStringLiteral("keyword %1 in %2").arg(kana).arg(L);
            cd.richStoryLoc << QStringLiteral("story %1 in %2").arg(kana).arg(L);
        }
        prim.id = QStringLiteral("prim_") + kana;
        prim.color = QColor::fromRgbF(0.2f, 0.4f, 0.8f, 1);
        prim.showInStory = true;
        for (int L = 0; L < 5; ++L)
            prim.nameLoc << QStringLiteral("piece %1 in %2").arg(kana).arg(L);
        cd.primitives = {&prim};
        cd.gesturePattern = &pattern;
    }
    Letter(const Letter&) = delete;
};

inline PracticeQuestionList questionsOf(const std::deque<Letter>& letters) {
    PracticeQuestionList out;
    for (const Letter& l : letters) {
        auto q = std::make_shared<PracticeQuestion>();
        q->characterData = &l.cd;
        out << q;
    }
    return out;
}

// The strokes of a letter drawn one after another on a surface.
inline void drawLetter(DrawingSurface& s, const QList<Unit>& strokes) {
    for (const Unit& u : strokes)
        drag(s, u);
}

inline QList<Unit> shapeOf(const CharacterData* cd) {
    QList<Unit> out;
    for (const StrokeLine& l : cd->gesturePattern->strokes)
        out << toQPoints(l);
    return out;
}

// A quiz screen on crafted letters: the controller made as its scene makes it, recognitions in
// place unless a test holds them.
struct Quiz {
    TestApp t{QStringLiteral(SSEUGI_CONTENT_DIR)};
    AppManager* app = nullptr;
    std::deque<Letter> letters;
    PracticeQuestionList questions;
    std::unique_ptr<PracticeManager> ctrl;

    Quiz() { app = &t.start(); }
    Letter& add(const QList<Unit>& strokes, const QString& kana, KanaSet ks = KanaSet::Hangul) {
        return letters.emplace_back(strokes, kana, ks);
    }
    void start() {
        if (questions.isEmpty())
            questions = questionsOf(letters);
        t.settings().setPracticeQuestions(questions);
        ctrl = std::make_unique<PracticeManager>();
        surface().setSize(QSizeF(600, 600));
        recogniseInPlace(judge());
        ctrl->init(t.services());
        ctrl->componentComplete();
    }
    PracticeDrawManager& test() const { return *ctrl->practiceDrawManager(); }
    DrawingSurface& surface() const { return *test().surface(); }
    StrokeJudge& judge() const { return *test().judge(); }
    std::shared_ptr<PracticeQuestion> current() const {
        return ctrl->questions().value(ctrl->questionIndex());
    }
    const CharacterData* asked() const { return current() ? current()->characterData : nullptr; }
    QString bubble() const { return test().drawingFeedback()->feedbackLabel()->text(); }
    bool bubbleShown() const { return test().drawingFeedback()->speechBubble()->active(); }
    QString loc(const char* tag) const { return app->GetLoc(QString::fromLatin1(tag)); }
    QString miss(const char* tag) const {
        return QStringLiteral("<sprite name=\"exclamation\">") + loc(tag);
    }
    void drawAnswer() { drawLetter(surface(), shapeOf(asked())); }
    // Draws the asked letter right and presses Continue once it shows.
    void answerRight() {
        drawAnswer();
        Clock::step(1.3);
        test().continueButton()->click();
    }
    void giveUp() {
        ctrl->giveUpButton()->click();
        test().continueButton()->click();
    }
    // Passes the question and, once its answer shows, presses Continue.
    void pass() {
        ctrl->OnClickPassButton();
        test().continueButton()->click();
    }
    AlertDialog* dialog() const { return ctrl->openDialog(); }
    void press(int button) {
        AlertDialog* d = dialog();
        QVERIFY(d);
        d->OnClickButton(d->buttonPanel()->child(QString::number(button)));
    }
};

} // namespace sseugi::test
