// The practice quiz's Words: a word asked by its meaning and its recording, written from memory
// block by block in the practice test's area, each block judged whole with the test's checks;
// hints of the block's letters, give up and pass as for letters, the letters' XP at the end and
// the word's review.
#include "PracticeFixtures.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace sseugi;
using namespace sseugi::test;

namespace {

// Two letters in a block's unit square, each a shape of its own: what a block of them is
// written with, in their order.
QList<Unit> concat(const QList<Unit>& a, const QList<Unit>& b) {
    return a + b;
}

// A bar on the top left, a stem on the right: the block "가" of this quiz.
const QList<Unit> GaInitial{{{0.1, 0.8}, {0.5, 0.8}}};
const QList<Unit> GaVowel{{{0.7, 0.9}, {0.7, 0.1}}};
// A stem on the left and a bar at the bottom: the block "나".
const QList<Unit> NaInitial{{{0.15, 0.85}, {0.15, 0.3}}};
const QList<Unit> NaVowel{{{0.1, 0.15}, {0.9, 0.15}}};

StrokePattern patternOf(const QList<Unit>& strokes, const std::string& id) {
    StrokePattern p;
    p.id = id;
    for (const Unit& u : strokes)
        p.strokes.push_back(line(densify(u, 0.05)));
    return p;
}

struct WordQuiz : Quiz {
    WordQuiz() {
        Letter& g = add(GaInitial, QStringLiteral("ㄱ"));
        Letter& a = add(GaVowel, QStringLiteral("ㅏ"));
        Letter& n = add(NaInitial, QStringLiteral("ㄴ"));
        auto w = std::make_shared<PracticeWord>();
        w->hangul = QStringLiteral("가나");
        w->romaja = QStringLiteral("gana");
        for (int L = 0; L < 5; ++L)
            w->meaningLoc << QStringLiteral("meaning %1").arg(L);
        w->blocks << PracticeWord::Block{QStringLiteral("가"),
                                         patternOf(concat(GaInitial, GaVowel), "block_가"),
                                         {&g.cd, &a.cd}};
        w->blocks << PracticeWord::Block{QStringLiteral("나"),
                                         patternOf(concat(NaInitial, NaVowel), "block_나"),
                                         {&n.cd, &a.cd}};
        word = w;
        auto q = std::make_shared<PracticeQuestion>();
        q->word = w;
        questions << q;
    }
    std::shared_ptr<const PracticeWord> word;
    void writeBlock(int b) {
        drawLetter(surface(), b == 0 ? concat(GaInitial, GaVowel) : concat(NaInitial, NaVowel));
    }
};

} // namespace

class TstPracticeWords : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Clock::useManualTime(); }

    // The word is asked by its meaning, never its syllables; each block right hands the area to
    // the next, the one written shown small; the last one shows the word and Continue; the end
    // credits each letter of the word and the word's card is reviewed.
    void aWordIsWrittenBlockByBlock() {
        WordQuiz quiz;
        quiz.start();
        QVERIFY(quiz.test().wordMode());
        QCOMPARE(quiz.ctrl->romajiLabel()->text(),
                 quiz.word->meaningLoc.value(quiz.app->LocIndex()));
        QCOMPARE(quiz.test().letterName(), quiz.word->meaningLoc.value(quiz.app->LocIndex()));
        QCOMPARE(quiz.test().blockCount(), 2);
        QCOMPARE(quiz.test().blockIndex(), 0);
        QCOMPARE(quiz.test().strokeCount(), 2);
        auto written = [&](int i) {
            return quiz.test().wordBlocks().value(i).toMap().value("written").toBool();
        };
        QVERIFY(!written(0) && !written(1));

        quiz.writeBlock(0);
        QVERIFY(written(0));
        QVERIFY(!quiz.test().answered());
        QVERIFY(quiz.bubble().contains(QStringLiteral("가")));
        QVERIFY(!quiz.test().surface()->isEnabled()); // the block written stays a moment
        Clock::step(PracticeDrawManager::BlockPauseSeconds + 0.05);
        QCOMPARE(quiz.test().blockIndex(), 1);
        QVERIFY(quiz.test().surface()->isEnabled());
        QCOMPARE(quiz.surface().heldStrokeCount(), 0);
        QVERIFY(written(0) && !written(1));

        quiz.writeBlock(1);
        QVERIFY(quiz.test().answered());
        QCOMPARE(quiz.current()->state, QuestionState::Correct);
        QVERIFY(written(1));
        Clock::step(1.3);
        QVERIFY(quiz.bubble().contains(QStringLiteral("가나")));
        QVERIFY(quiz.bubble().contains(QStringLiteral("gana")));
        const int xp = quiz.current()->expGain;
        QVERIFY(xp > 0);
        quiz.test().continueButton()->click();
        // The last question answered: the end panel credits ㄱ, ㅏ and ㄴ once each.
        QVERIFY(quiz.dialog());
        quiz.press(1);
        QCOMPARE(quiz.t.savedExp(QStringLiteral("ㄱ")), xp);
        QCOMPARE(quiz.t.savedExp(QStringLiteral("ㅏ")), xp);
        QCOMPARE(quiz.t.savedExp(QStringLiteral("ㄴ")), xp);
        // The word's own card, reviewed once.
        const QJsonArray cards =
            QJsonDocument::fromJson(quiz.t.readUserFile()).object().value("cards").toArray();
        int reviewed = 0;
        for (const QJsonValue& c : cards)
            if (c.toObject().value("word").toString() == QStringLiteral("가나"))
                reviewed += c.toObject().value("reps").toInt();
        QCOMPARE(reviewed, 1);
    }

    // A block is judged with the practice test's checks: right strokes in another order, or of
    // another size and place, are named as such; a drawing that is none of the block is no
    // match (a block is not one of the quiz's letters). Each miss is an attempt, and the area
    // takes the block again.
    void aBlockIsJudgedWhole_data() {
        QTest::addColumn<QString>("drawing");
        QTest::addColumn<QString>("miss");
        QTest::newRow("its strokes in another order") << "swapped"
                                                      << "DRAW_TEST_MISS_ORDERDIR";
        QTest::newRow("small, in a corner") << "small"
                                            << "DRAW_TEST_MISS_SIZEPOS";
        QTest::newRow("another shape") << "other"
                                       << "DRAW_MISS_NO_MATCH";
    }
    void aBlockIsJudgedWhole() {
        QFETCH(QString, drawing);
        QFETCH(QString, miss);
        WordQuiz quiz;
        quiz.start();
        if (drawing == "swapped") {
            drawLetter(quiz.surface(), concat(GaVowel, GaInitial));
        } else if (drawing == "small") {
            QList<Unit> small;
            for (const Unit& u : concat(GaInitial, GaVowel)) {
                Unit s;
                for (const QPointF& p : u)
                    s << QPointF(0.05 + p.x() * 0.4, 0.05 + p.y() * 0.4);
                small << s;
            }
            drawLetter(quiz.surface(), small);
        } else {
            drawLetter(quiz.surface(), {{{0.1, 0.1}, {0.9, 0.9}}, {{0.1, 0.9}, {0.9, 0.1}}});
        }
        QCOMPARE(quiz.bubble(), quiz.miss(miss.toLatin1().constData()));
        QCOMPARE(quiz.current()->attemptCount, 1);
        QCOMPARE(quiz.test().blockIndex(), 0);
        Clock::step(PracticeDrawManager::FailedAttemptPause + 0.1);
        QCOMPARE(quiz.surface().heldStrokeCount(), 0);
        quiz.writeBlock(0);
        Clock::step(PracticeDrawManager::BlockPauseSeconds + 0.05);
        QCOMPARE(quiz.test().blockIndex(), 1);
    }

    // The hints are of the letters of the block in the area; giving up names the word and shows
    // the block in the area stroke by stroke, and the end lists the word as given up.
    void hintsAndGivingUpAreOfTheBlock() {
        WordQuiz quiz;
        quiz.start();
        const int L = quiz.app->LocIndex();
        quiz.ctrl->OnClickHintKeywordButton();
        QVERIFY(quiz.dialog());
        QString body = quiz.dialog()->bodyLabel()->text();
        QVERIFY2(body.contains(QStringLiteral("keyword ㄱ in %1").arg(L)) &&
                     body.contains(QStringLiteral("keyword ㅏ in %1").arg(L)) &&
                     !body.contains(QStringLiteral("keyword ㄴ")),
                 qPrintable(body));
        quiz.press(0);
        quiz.writeBlock(0);
        Clock::step(PracticeDrawManager::BlockPauseSeconds + 0.05);
        quiz.ctrl->OnClickHintStoryButton();
        body = quiz.dialog()->bodyLabel()->text();
        QVERIFY2(body.contains(QStringLiteral("story ㄴ in %1").arg(L)) &&
                     !body.contains(QStringLiteral("story ㄱ")),
                 qPrintable(body));
        quiz.press(0);
        QCOMPARE(quiz.current()->hintsUsed, 2);

        quiz.ctrl->giveUpButton()->click();
        QCOMPARE(quiz.current()->state, QuestionState::GaveUp);
        QCOMPARE(quiz.bubble(), quiz.loc("PRACTICE_WORD_GAVE_UP")
                                    .replace("<WORD>", "가나")
                                    .replace("<ROMAJA>", "gana")
                                    .replace("<N>", "2"));
        // The block's two strokes, in their order.
        QCOMPARE(quiz.test().guideStrokesGroup()->children().size(), 2);
        quiz.test().continueButton()->click();
        QVERIFY(quiz.dialog());
        QCOMPARE(quiz.t.savedExp(QStringLiteral("ㄴ")), 0);
    }
};

QTEST_GUILESS_MAIN(TstPracticeWords)
#include "tst_practice_words.moc"
