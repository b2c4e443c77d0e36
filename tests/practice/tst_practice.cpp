// The practice quiz on crafted letters: the shuffled order, pass and the passed questions' return,
// the counter, the hints, how a letter is named, the end panel's score and XP, practise again, an
// empty list, and a drawing left over from a passed question.
#include "PracticeFixtures.h"

#include "core/LearnerMemory.h"

#include "util/Utils.h"

#include <QSet>

using namespace sseugi;
using namespace sseugi::test;

namespace {
// Five drawings of different form, one or two strokes each: a T, an L, a standing bar, a lying bar
// and a falling diagonal. They differ so that an answer drawn for one letter is not also the form
// of another.
const QList<Unit> shapes[] = {
    TShape, LShape, IShape, {{{0.2, 0.5}, {0.8, 0.5}}}, {{{0.2, 0.8}, {0.8, 0.2}}}};

// A quiz of n crafted letters named A, B, C...
void fill(Quiz& quiz, int n) {
    // The shapes repeat after five while the names go on: with n = 8, i = 5 takes shapes[0] again,
    // so F is drawn like A, G like B and H like C. With five letters or fewer each shape occurs
    // once.
    for (int i = 0; i < n; ++i)
        quiz.add(shapes[i % 5], QString(QChar('A' + i)));
}

// The colours stand in the order of the counter's images, which the tests compare with the order
// of the questions. A node that is not an ImageNode is left out, so the list would come out
// shorter and the comparison fail.
QList<QColor> counterColours(const GraphicalCounter& c) {
    QList<QColor> out;
    for (Node* n : c.images())
        if (auto* img = qobject_cast<ImageNode*>(n))
            out << img->color();
    return out;
}
} // namespace

// Qt Test runs the private slots in the order declared here, and a slot ending in _data supplies
// the rows for the slot named without that ending. State is not carried over in members: each test
// builds its own quiz or app, though the clock is common to all.
class TstPractice : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the tests. From then on the pauses of the quiz pass by Clock::step() and
    // not by waiting.
    void initTestCase() { Clock::useManualTime(); }
    void questionsComeInAShuffledOrder();
    void passedQuestionsComeBackAfterTheOthers();
    void passingTheLastUnseenAsksAnEarlierPassedOne();
    void theLastQuestionLeftCannotBePassed();
    void theCounterShowsEachQuestionsState();
    void hintsAreEnabledByWhatTheLetterHas_data();
    void hintsAreEnabledByWhatTheLetterHas();
    void hintsSpeakTheLearnersLanguage();
    void aLetterIsNamedByItsScriptsRomanisation_data();
    void aLetterIsNamedByItsScriptsRomanisation();
    void theEndPanelScoresAndCreditsXp_data();
    void theEndPanelScoresAndCreditsXp();
    void practiseAgainStartsANewRunThatCreditsAgain();
    void doneReturnsToTheBookmark();
    void anEmptyListSaysSoAndReturns_data();
    void anEmptyListSaysSoAndReturns();
    void aDrawingOfAPassedQuestionIsNotJudged();
    void theAnswerHidesPassAndGiveUp();
    void eachAnswerIsAReviewGradedByWhatHappened();
    void theReviewAsksTheDueLettersMostOverdueFirst();
};

void TstPractice::questionsComeInAShuffledOrder() {
    Quiz quiz;
    fill(quiz, 5);
    // A fixed seed makes the twenty orders the same on each run of the test, so the check on the
    // first letters cannot fail by chance. It is set before start(), ahead of any draw the
    // controller makes.
    ThreadSafeRandom::ThisThreadsRandom().seed(20261224);
    quiz.start();
    QSet<const CharacterData*> firsts;
    for (int run = 0; run < 20; ++run) {
        quiz.ctrl->InitPractice();
        firsts << quiz.asked();
        // Every letter once, the first asked being the first of the order.
        QSet<const CharacterData*> all;
        // Pointers in a set count once, so a size of five shows that none of the five letters is
        // missing from the order.
        for (const auto& q : quiz.ctrl->questions())
            all << q->characterData;
        QCOMPARE(all.size(), 5);
        QCOMPARE(quiz.ctrl->questionIndex(), 0);
    }
    // A fixed order would put one letter first in all twenty runs. At least three different ones
    // are asked for.
    QVERIFY2(firsts.size() > 2, "the order is not shuffled");
}

void TstPractice::passedQuestionsComeBackAfterTheOthers() {
    Quiz quiz;
    fill(quiz, 5);
    quiz.start();
    // The list is a copy but its shared pointers lead to the same questions, so order[i]->state
    // can still be read after the quiz has moved on.
    const PracticeQuestionList order = quiz.ctrl->questions();
    QCOMPARE(quiz.current(), order[0]);
    quiz.pass();
    QCOMPARE(order[0]->state, QuestionState::Passed);
    QList<std::shared_ptr<PracticeQuestion>> asked;
    // The question is noted before giveUp(), because giveUp() also presses Continue and so changes
    // current().
    for (int i = 1; i < 5; ++i) {
        asked << quiz.current();
        quiz.giveUp();
    }
    QCOMPARE(asked,
             (QList<std::shared_ptr<PracticeQuestion>>{order[1], order[2], order[3], order[4]}));
    // Only now, with all the others asked, the passed one comes back, and it is the last.
    QCOMPARE(quiz.current(), order[0]);
    // One open question is left, with no other to go to, so Pass is gone even though this question
    // was passed before.
    QVERIFY(!quiz.ctrl->passButton()->active());
    quiz.answerRight();
    QVERIFY(quiz.dialog());
    QCOMPARE(order[0]->state, QuestionState::Correct);
}

void TstPractice::passingTheLastUnseenAsksAnEarlierPassedOne() {
    Quiz quiz;
    fill(quiz, 3);
    quiz.start();
    // The run in places of this order: 0 is passed, 1 given up, 2 passed, then 0 comes back and is
    // passed, and 2 is asked again. Given up closes a question, so 1 does not return.
    const PracticeQuestionList order = quiz.ctrl->questions();
    quiz.pass();   // 0 passed
    quiz.giveUp(); // 1 given up
    QCOMPARE(quiz.current(), order[2]);
    // Question 2 is the last unseen one, yet Pass stays: question 0 was only passed and is still
    // open.
    QVERIFY(quiz.ctrl->passButton()->active());
    quiz.pass(); // the last unseen passed: back to 0
    QCOMPARE(quiz.current(), order[0]);
    // Two passed left: passing one asks the other.
    QVERIFY(quiz.ctrl->passButton()->active());
    quiz.pass();
    QCOMPARE(quiz.current(), order[2]);
}

void TstPractice::theLastQuestionLeftCannotBePassed() {
    Quiz quiz;
    fill(quiz, 1);
    quiz.start();
    QVERIFY(!quiz.ctrl->passButton()->active());
    // The click goes to a button that is not on show. It must leave the question unseen and must
    // not end the quiz.
    quiz.ctrl->passButton()->click();
    QCOMPARE(quiz.current()->state, QuestionState::Unseen);
    QVERIFY(!quiz.dialog());
}

void TstPractice::theCounterShowsEachQuestionsState() {
    Quiz quiz;
    fill(quiz, 4);
    quiz.start();
    const GraphicalCounter& c = *quiz.ctrl->progCounter();
    const QColor def = c.DefaultColor, cur = c.CurrentColor, prev = c.PreviousColor,
                 other = c.OtherColor;
    // The four colours must differ, or the lists compared below could not tell one state from
    // another. They are put in the set as QRgb values, which are plain integers.
    QVERIFY(QSet<QRgb>({def.rgba(), cur.rgba(), prev.rgba(), other.rgba()}).size() == 4);
    QCOMPARE(counterColours(c), (QList<QColor>{cur, def, def, def}));
    quiz.answerRight();                                                  // 0 right
    quiz.giveUp();                                                       // 1 given up
    quiz.pass();                                                         // 2 passed
    // The images keep the order of the questions and not the order of the answers: 2 stays in its
    // place as unasked while 3 is current.
    QCOMPARE(counterColours(c), (QList<QColor>{prev, other, def, cur})); // passed looks unasked
    quiz.giveUp();                                                       // 3 given up
    // The passed question is asked again: current, though passed before.
    QCOMPARE(quiz.ctrl->questionIndex(), 2);
    QCOMPARE(counterColours(c), (QList<QColor>{prev, other, cur, other}));
}

// The first two columns describe the letter, the last two say which hint buttons must be enabled.
// One primitive shown in the story is enough for the primitives hint, whatever its place in the
// list.
void TstPractice::hintsAreEnabledByWhatTheLetterHas_data() {
    QTest::addColumn<bool>("keyword");
    QTest::addColumn<QList<bool>>("inStory"); // showInStory of each primitive
    QTest::addColumn<bool>("keywordHint");
    QTest::addColumn<bool>("primitivesHint");
    QTest::newRow("keyword and a story primitive") << true << QList<bool>{true} << true << true;
    QTest::newRow("no keyword") << false << QList<bool>{true} << false << true;
    QTest::newRow("no primitive shown in the story")
        << true << QList<bool>{false, false} << true << false;
    QTest::newRow("one of two in the story") << true << QList<bool>{false, true} << true << true;
    QTest::newRow("no primitives, no keyword") << false << QList<bool>{} << false << false;
}

void TstPractice::hintsAreEnabledByWhatTheLetterHas() {
    QFETCH(bool, keyword);
    QFETCH(QList<bool>, inStory);
    QFETCH(bool, keywordHint);
    QFETCH(bool, primitivesHint);
    Quiz quiz;
    Letter& l = quiz.add(TShape, QStringLiteral("T"));
    // Only the plain keyword is emptied and keywordLoc keeps its five texts, so the row without a
    // keyword expects the hint to be off on account of this one field.
    if (!keyword)
        l.cd.keyword.clear();
    // The letter keeps pointers to these primitives. A deque does not move its elements when one
    // is added at the end, where a vector could reallocate and leave the earlier pointers
    // dangling.
    std::deque<PrimitiveData> prims;
    l.cd.primitives.clear();
    for (bool s : inStory) {
        PrimitiveData& p = prims.emplace_back();
        p.id = QStringLiteral("p");
        p.showInStory = s;
        l.cd.primitives << &p;
    }
    quiz.start();
    QCOMPARE(quiz.ctrl->hintKeywordButton()->interactable(), keywordHint);
    QCOMPARE(quiz.ctrl->hintPrimitivesButton()->interactable(), primitivesHint);
    QVERIFY(quiz.ctrl->hintStoryButton()->interactable());
    // Disabled buttons stay on show, and a press of one opens nothing.
    QVERIFY(quiz.ctrl->hintKeywordButton()->active() &&
            quiz.ctrl->hintPrimitivesButton()->active());
    // The handler is called directly, past the button, so a disabled hint must be refused by the
    // handler too. The dialog is then expected exactly in the rows where the keyword hint is
    // enabled.
    quiz.ctrl->OnClickHintKeywordButton();
    QCOMPARE(quiz.dialog() != nullptr, keywordHint);
}

void TstPractice::hintsSpeakTheLearnersLanguage() {
    Quiz quiz;
    Letter& l = quiz.add(TShape, QStringLiteral("T"));
    PrimitiveData second;
    second.id = QStringLiteral("prim_hidden");
    second.color = QColor::fromRgbF(1, 0.5f, 0, 1);
    // showInStory decides whether the button is enabled, which the first primitive already sees
    // to. It does not filter the text of the hint, so this one must appear there as well.
    second.showInStory = false; // listed all the same
    for (int L = 0; L < 5; ++L)
        second.nameLoc << QStringLiteral("hidden in %1").arg(L);
    l.cd.primitives << &second;
    quiz.start();
    // The language changes after the start, so the hints have to take their texts when pressed.
    // Index 3 picks the entries ending in "in 3" from the five of each list.
    quiz.app->OnChangedLanguage(3);
    struct Row {
        void (PracticeManager::*press)();
        const char* title;
        QString body;
    };
    // The colours follow from the primitives: 0.2, 0.4 and 0.8 of 255 are 51, 102 and 204, which
    // is 3366CC, and 1, 0.5 and 0 give FF8000. Each primitive ends its line, so the expected body
    // ends with a line break.
    const Row rows[] = {
        {&PracticeManager::OnClickHintKeywordButton, "POPUP_HINT_KEYWORD_TITLE",
         QStringLiteral("keyword T in 3")},
        {&PracticeManager::OnClickHintPrimitiveButton, "POPUP_HINT_PRIMS_TITLE",
         QStringLiteral(
             "<color=#3366CC><sprite name=\"prim_T\" tint=1><b>piece T in 3</b></color>\n"
             "<color=#FF8000><sprite name=\"prim_hidden\" tint=1><b>hidden in "
             "3</b></color>\n")},
        {&PracticeManager::OnClickHintStoryButton, "POPUP_HINT_STORY_TITLE",
         QStringLiteral("story T in 3")},
    };
    for (const Row& r : rows) {
        (quiz.ctrl.get()->*r.press)();
        AlertDialog* d = quiz.dialog();
        QVERIFY(d);
        QCOMPARE(d->headerText()->text(), quiz.loc(r.title));
        QCOMPARE(d->bodyLabel()->text(), r.body);
        QCOMPARE(d->buttonCount(), 1);
        // The single button closes the hint. It has to be gone before the next row, so that the
        // dialog found there is the new one.
        quiz.press(0);
        QVERIFY(!quiz.dialog());
        // A hint changes nothing of the question.
        QCOMPARE(quiz.current()->state, QuestionState::Unseen);
        QCOMPARE(quiz.current()->attemptCount, 0);
    }
}

// The fixture names the letter "ja-T" in romaja and "ji-T" in romaji, so the label shows which of
// the two fields was read. The last column is the node name of the one script label that must be
// on show.
void TstPractice::aLetterIsNamedByItsScriptsRomanisation_data() {
    QTest::addColumn<int>("kanaSet");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("scriptLabel");
    QTest::newRow("a Hangul letter by its romaja") << int(KanaSet::Hangul) << "ja-T"
                                                   << "HangulLabel";
    QTest::newRow("a hiragana by its romaji") << int(KanaSet::Hiragana) << "ji-T"
                                              << "HiraLabel";
    QTest::newRow("a katakana by its romaji") << int(KanaSet::Katakana) << "ji-T"
                                              << "KataLabel";
}

void TstPractice::aLetterIsNamedByItsScriptsRomanisation() {
    QFETCH(int, kanaSet);
    QFETCH(QString, name);
    QFETCH(QString, scriptLabel);
    Quiz quiz;
    Letter& l = quiz.add(TShape, QStringLiteral("T"), KanaSet(kanaSet));
    // The part of speech is set before the start, since the colour of the name comes from it.
    l.cd.partOfSpeech = PartOfSpeech::Consonant;
    quiz.start();
    QCOMPARE(quiz.ctrl->romajiLabel()->text(), name);
    // The part of speech's hue, deepened until it reads on the screen (4.5:1).
    const QColor given = AppManager::GetColorFromPartOfSpeech(int(PartOfSpeech::Consonant));
    // The given colour must itself fall short of 4.5, or the test would pass without any
    // deepening. Hue runs from 0 to 1 here, so the 0.02 allowed is about 7 degrees of the colour
    // circle.
    const QColor shown = quiz.ctrl->romajiLabel()->color();
    QCOMPARE(shown, PracticeManager::readableOn(given, PracticeManager::ScreenBackground));
    QVERIFY(PracticeManager::contrast(shown, PracticeManager::ScreenBackground) >= 4.5);
    QVERIFY(PracticeManager::contrast(given, PracticeManager::ScreenBackground) < 4.5);
    QVERIFY(std::abs(shown.hslHueF() - given.hslHueF()) < 0.02);
    for (Node* n : {quiz.ctrl->hiraLabel(), quiz.ctrl->kataLabel(), quiz.ctrl->hangulLabel()})
        QCOMPARE(n->active(), n->name() == scriptLabel);
}

// The two halves fix the rounding. Rounding halves up would give 13% for 1 of 8, and cutting off
// the fraction would give 37% for 3 of 8; only rounding to the even number gives both 12% and 38%.
// The last two rows are the ends of the range.
void TstPractice::theEndPanelScoresAndCreditsXp_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("correct");
    QTest::addColumn<QString>("percent");
    QTest::newRow("1 of 8: 12.5 goes to the even 12") << 8 << 1 << "12%";
    QTest::newRow("3 of 8: 37.5 goes to the even 38") << 8 << 3 << "38%";
    QTest::newRow("2 of 3") << 3 << 2 << "67%";
    QTest::newRow("1 of 3") << 3 << 1 << "33%";
    QTest::newRow("1 of 1") << 1 << 1 << "100%";
    QTest::newRow("0 of 1") << 1 << 0 << "0%";
}

void TstPractice::theEndPanelScoresAndCreditsXp() {
    QFETCH(int, count);
    QFETCH(int, correct);
    QFETCH(QString, percent);
    Quiz quiz;
    fill(quiz, count);
    quiz.start();
    // Right answers first, the rest given up; each right answer earns what its score says.
    int earned = 0;
    // Holds the letters answered right. For a letter given up, value() returns 0, which is just
    // the XP expected of it at the end.
    QMap<QString, int> perLetter;
    for (int i = 0; i < count; ++i) {
        // The letter is taken before it is answered, as asked() would name the next one after
        // Continue.
        const CharacterData* cd = quiz.asked();
        if (i < correct) {
            // The drawing is recognised in place, so the state can be read straight after the last
            // stroke. The clock is stepped only for Continue, which comes later; after giving up
            // it can be pressed at once.
            quiz.drawAnswer();
            QCOMPARE(quiz.current()->state, QuestionState::Correct);
            earned += quiz.current()->expGain;
            perLetter[cd->kana] = quiz.current()->expGain;
            Clock::step(1.3);
        } else {
            quiz.ctrl->giveUpButton()->click();
        }
        // Nothing is credited before the end.
        QCOMPARE(quiz.app->GetCharExp(cd->kana), 0);
        quiz.test().continueButton()->click();
    }
    AlertDialog* d = quiz.dialog();
    QVERIFY(d);
    QCOMPARE(d->headerText()->text(), quiz.loc("POPUP_TEST_DONE_TITLE"));
    QCOMPARE(d->bodyLabel()->text(), QString());
    // A third button practises the letters given up, when there are any.
    QCOMPARE(d->buttonCount(), correct < count ? 3 : 2);
    PracticeCompletePanel* p = d->practiceCompletePanel();
    QCOMPARE(p->missedLabel()->active(), correct < count);
    QVERIFY(p->active() && !d->drawingCompletePanel()->active());
    QCOMPARE(p->scoreLabel()->text(),
             quiz.loc("POPUP_TEST_DONE_SCORED") + QStringLiteral(" %1/%2").arg(correct).arg(count));
    QCOMPARE(p->percentLabel()->text(), percent);
    QCOMPARE(p->gainLabel()->text(), QStringLiteral("+%1 XP").arg(earned));
    // A right answer must be worth something: the sum may not be smaller than the number of right
    // answers.
    QVERIFY(correct == 0 || earned >= correct);
    // One bar, of the script the quiz asked, named by it.
    const KanaSet script = quiz.letters.front().cd.kanaSet;
    QCOMPARE(p->kanaSetLabel()->text(), DialogPanel::scriptName(script));
    QVERIFY(!p->kataProgBar()->active());
    for (const Letter& l : quiz.letters)
        QCOMPARE(quiz.app->GetCharExp(l.cd.kana), perLetter.value(l.cd.kana));
    // Saved at once: a new start reads the same XP back.
    AppManager& again = quiz.t.start();
    for (const Letter& l : quiz.letters)
        QCOMPARE(again.GetCharExp(l.cd.kana), perLetter.value(l.cd.kana));
}

void TstPractice::practiseAgainStartsANewRunThatCreditsAgain() {
    Quiz quiz;
    fill(quiz, 2);
    quiz.start();
    quiz.answerRight();
    // A cross, which is the shape of neither letter, is drawn before giving up, to give the second
    // question a history that the new run has to clear.
    drawLetter(quiz.surface(), {{{0.1, 0.1}, {0.9, 0.9}}, {{0.9, 0.1}, {0.1, 0.9}}});
    quiz.giveUp();
    QVERIFY(quiz.dialog());
    // Summed before the press, because the new run sets expGain back to 0 on the questions.
    int first = 0;
    for (const auto& q : quiz.ctrl->questions())
        first += q->expGain;
    QVERIFY(first > 0);
    // Button 0 of the end panel starts the new run; button 1 leaves the quiz.
    quiz.press(0);
    QVERIFY(!quiz.dialog());
    for (const auto& q : quiz.ctrl->questions()) {
        QCOMPARE(q->state, QuestionState::Unseen);
        QCOMPARE(q->expGain, 0);
        QCOMPARE(q->attemptCount, 0);
    }
    const GraphicalCounter& c = *quiz.ctrl->progCounter();
    QCOMPARE(counterColours(c), (QList<QColor>{c.CurrentColor, c.DefaultColor}));
    QVERIFY(quiz.ctrl->passButton()->active() && quiz.ctrl->giveUpButton()->active());
    quiz.answerRight();
    quiz.answerRight();
    QVERIFY(quiz.dialog());
    // Summed over both letters, so the result does not depend on the order of either run. The
    // second run must add to the XP of the first and not replace it: for example, 10 and then 25
    // would have to give 35.
    int total = 0;
    for (const Letter& l : quiz.letters)
        total += quiz.app->GetCharExp(l.cd.kana);
    int second = 0;
    for (const auto& q : quiz.ctrl->questions())
        second += q->expGain;
    QCOMPARE(total, first + second);
}

void TstPractice::doneReturnsToTheBookmark() {
    Quiz quiz;
    fill(quiz, 1);
    // Called before start(), which then puts the crafted questions in the settings for the
    // controller.
    quiz.app->PracticeCurrentLesson(); // a practice entry: review on
    QVERIFY(quiz.app->IsReviewing());
    quiz.start();
    quiz.giveUp();
    QVERIFY(quiz.dialog());
    QCOMPARE(quiz.dialog()->practiceCompletePanel()->percentLabel()->text(), QStringLiteral("0%"));
    quiz.press(1);
    QVERIFY(!quiz.app->IsReviewing());
    QCOMPARE(quiz.t.scene(), QStringLiteral("AppIntro")); // a new learner's place
}

// Both rows come to the same: a list with nothing that can be drawn is treated like a list with
// nothing in it.
void TstPractice::anEmptyListSaysSoAndReturns_data() {
    QTest::addColumn<bool>("withBrokenQuestion");
    QTest::newRow("no questions") << false;
    QTest::newRow("a question without a letter to draw") << true;
}

void TstPractice::anEmptyListSaysSoAndReturns() {
    QFETCH(bool, withBrokenQuestion);
    Quiz quiz;
    if (withBrokenQuestion) {
        // Two ways to be unusable: this question has no letter at all, the next has a letter
        // without a pattern to judge a drawing by.
        quiz.questions << std::make_shared<PracticeQuestion>();
        Letter& l = quiz.add(TShape, QStringLiteral("T"));
        l.cd.gesturePattern = nullptr;
        auto q = std::make_shared<PracticeQuestion>();
        q->characterData = &l.cd;
        quiz.questions << q;
    }
    quiz.app->PracticeCurrentLesson();
    QVERIFY(quiz.app->IsReviewing());
    // The list is set after PracticeCurrentLesson(), so that this one and not the lesson's is in
    // the settings when the controller is made and initialised.
    quiz.t.settings().setPracticeQuestions(quiz.questions);
    quiz.ctrl = std::make_unique<PracticeManager>();
    quiz.ctrl->init(quiz.t.services());
    quiz.ctrl->componentComplete();
    AlertDialog* d = quiz.dialog();
    QVERIFY(d);
    QCOMPARE(d->headerText()->text(), quiz.loc("PRACTICE_EMPTY_TITLE"));
    QCOMPARE(d->bodyLabel()->text(), quiz.loc("PRACTICE_EMPTY_BODY"));
    QVERIFY(!d->practiceCompletePanel()->active()); // no score of nothing
    QVERIFY(quiz.ctrl->progCounter()->images().isEmpty());
    QVERIFY(!quiz.test().active() && !quiz.ctrl->passButton()->active() &&
            !quiz.ctrl->giveUpButton()->active());
    // The notice has its way back on button 0, where the end panel has practise again.
    quiz.press(0);
    QVERIFY(!quiz.app->IsReviewing());
    QCOMPARE(quiz.t.scene(), QStringLiteral("AppIntro"));
}

void TstPractice::aDrawingOfAPassedQuestionIsNotJudged() {
    Quiz quiz;
    fill(quiz, 3);
    quiz.start();
    // Installed after start(), which sets recognition to run in place. From here a finished
    // drawing waits in held until runAll().
    auto held = HeldAttempts::install(quiz.judge());
    const std::shared_ptr<PracticeQuestion> passed = quiz.current();
    quiz.drawAnswer(); // finished just before the press
    QCOMPARE(held->count(), 1);
    quiz.pass();
    const std::shared_ptr<PracticeQuestion> next = quiz.current();
    QVERIFY(next != passed);
    // The result arrives while the next question is being asked. It must count for neither: not
    // for the passed one, which was left, nor for the new one, which it does not belong to.
    held->runAll();
    QCOMPARE(passed->state, QuestionState::Passed);
    QCOMPARE(next->state, QuestionState::Unseen);
    QCOMPARE(next->attemptCount, 0);
    QCOMPARE(passed->attemptCount, 0);
    QCOMPARE(quiz.bubble(),
             QStringLiteral("<sprite name=\"brush\">") + quiz.loc("DRAW_PROMPT_TRY1"));
    QVERIFY(quiz.surface().isEnabled());
    QCOMPARE(quiz.surface().heldStrokeCount(), 0);
    // The new question takes a drawing of its own.
    recogniseInPlace(quiz.judge());
    quiz.drawAnswer();
    QCOMPARE(next->state, QuestionState::Correct);
}

void TstPractice::theAnswerHidesPassAndGiveUp() {
    Quiz quiz;
    fill(quiz, 2);
    quiz.start();
    QVERIFY(quiz.ctrl->passButton()->active() && quiz.ctrl->giveUpButton()->active());
    // The clock is not stepped, so the buttons must go with the judgement itself and not with
    // Continue later.
    quiz.drawAnswer();
    QVERIFY(!quiz.ctrl->passButton()->active() && !quiz.ctrl->giveUpButton()->active());
    QVERIFY(quiz.ctrl->hintPanel()->active());
    // Pass is no way round the answer shown.
    const std::shared_ptr<PracticeQuestion> q = quiz.current();
    // The button is hidden by now, so its handler is called directly. It must leave both the state
    // and the question asked as they are.
    quiz.ctrl->OnClickPassButton();
    QCOMPARE(q->state, QuestionState::Correct);
    QCOMPARE(quiz.current(), q);
}

// The macro defines main(). The two tests defined after it run as well, since Qt Test finds them
// by the slots declared in the class.
QTEST_MAIN(TstPractice)
// Every answer shown is a review of its letter: right at once (Good), right after a hint or a
// wrong drawing (Hard), right after the answer was shown by a pass (Again), given up (Again). They
// are committed with the quiz's XP, by the end panel.
void TstPractice::eachAnswerIsAReviewGradedByWhatHappened() {
    Quiz quiz;
    fill(quiz, 5);
    quiz.start();
    // A reference to the record's own list, so it shows each review as it is added.
    const QList<memory::Review>& log = quiz.app->record().reviewLog();
    // Keyed by letter, because the order is shuffled: what happens to a letter depends on when it
    // is asked, and is noted just before it is answered.
    QMap<QString, memory::Grade> expected;
    QMap<QString, bool> firstTry;
    using G = memory::Grade;
    const QString passed = quiz.asked()->kana;
    quiz.pass();
    QVERIFY(log.isEmpty());                 // a pass is no answer yet
    expected[quiz.asked()->kana] = G::Hard; // a hint, then right
    firstTry[quiz.asked()->kana] = false;
    quiz.ctrl->OnClickHintKeywordButton();
    quiz.press(0);
    quiz.answerRight();
    expected[quiz.asked()->kana] = G::Hard; // a wrong drawing, then right
    firstTry[quiz.asked()->kana] = false;
    // Each stroke keeps its points but runs from its end to its start, so the drawing looks right
    // and is still wrong by direction.
    QList<Unit> backwards = shapeOf(quiz.asked());
    for (Unit& u : backwards)
        std::reverse(u.begin(), u.end());
    drawLetter(quiz.surface(), backwards);
    // Lets the pause after a failed attempt go by, so that the area is ready for the right
    // drawing.
    Clock::step(2);
    QVERIFY(quiz.current()->attemptCount > 0);
    quiz.answerRight();
    expected[quiz.asked()->kana] = G::Good;
    firstTry[quiz.asked()->kana] = true;
    quiz.answerRight();
    expected[quiz.asked()->kana] = G::Again;
    firstTry[quiz.asked()->kana] = false;
    quiz.giveUp();
    QVERIFY(quiz.app->record().hasUncommittedChanges()); // kept, not yet written
    QCOMPARE(quiz.asked()->kana, passed);
    expected[passed] = G::Again;
    firstTry[passed] = false;
    // Right at the first drawing, and still graded Again because of the earlier pass. It is the
    // fifth and last answer, so its Continue also opens the end panel.
    quiz.answerRight();
    QCOMPARE(log.size(), 5);
    for (const memory::Review& r : log) {
        const QString kana = QString::fromStdString(r.key.text);
        QVERIFY2(expected.contains(kana), qPrintable(kana));
        QCOMPARE(r.grade, expected[kana]);
        QCOMPARE(r.firstTry, firstTry[kana]);
        QCOMPARE(r.key.script, std::string("Hangul"));
        // A letter is struck off once found, so a second review of it would fail the contains()
        // check. Together with the size of five this proves one review for each letter.
        expected.remove(kana);
    }
    QVERIFY(quiz.dialog()); // the end panel, which commits
    QVERIFY(!quiz.app->record().hasUncommittedChanges());
}

// A record with cards of the first lesson's letters on a fixed clock: the review asks those due,
// the most overdue first and in that order, never one not yet due, a word or a letter the course
// does not have; an answer moves its letter's due time on.
void TstPractice::theReviewAsksTheDueLettersMostOverdueFirst() {
    constexpr qint64 T0 = 1767225600, Day = 86400;
    // The clock is set before the app starts, so that what is due is reckoned from T0, in seconds
    // as in the cards.
    Clock::setNow(QDateTime::fromSecsSinceEpoch(T0, Qt::UTC));
    TestApp t{QStringLiteral(SSEUGI_CONTENT_DIR)};
    t.start();
    QList<const CharacterData*> letters = t.app->lessonsOf(KanaSet::Hangul).value(0)->characters;
    QVERIFY(letters.size() >= 4);
    const auto card = [](const QString& field, const QString& text, qint64 last, qint64 due,
                         double stability) {
        // The arguments are not filled in the order of the parameters: field and text go to %1 and
        // %2 together, then each single arg() takes the lowest number left, so stability is %3,
        // last %4 and due %5.
        return QStringLiteral(R"({"$type": "Card", "script": "Hangul", "%1": "%2", "stability": %3,
            "difficulty": 5, "lastReview": %4, "due": %5, "reps": 3, "lapses": 0})")
            .arg(field, text)
            .arg(stability)
            .arg(last)
            .arg(due);
    };
    // Overdue by 6 days is letter 2, by 1 day letters 0 and 1, where the lower stability, 2
    // against 8, goes first. Time since the last review over stability gives the same order: 9/3 =
    // 3, 3/2 = 1.5 and 9/8 = 1.125.
    const QStringList cards{
        card("letter", letters[0]->kana, T0 - 3 * Day, T0 - 1 * Day, 2),
        card("letter", letters[1]->kana, T0 - 9 * Day, T0 - 1 * Day, 8), // as due, better kept
        card("letter", letters[2]->kana, T0 - 9 * Day, T0 - 6 * Day, 3),
        card("letter", letters[3]->kana, T0 - 1 * Day, T0 + 2 * Day, 3), // not due yet
        card("word", "가나", T0 - 9 * Day, T0 - 8 * Day, 1),             // a word
        card("letter", "ㆆ", T0 - 9 * Day, T0 - 8 * Day, 1), // a letter the course lacks
    };
    // Written between the two starts: the first gives the letters to build the cards from, the
    // second reads the file.
    t.writeUserFile(QStringLiteral(R"({"$type": "Userdata", "version": "%1", "lessonIndex": 1,
        "appPhase": 1, "kanaSet": 2, "recordVersion": 3, "cards": [%2]})")
                        .arg(SSEUGI_VERSION, cards.join(", "))
                        .toUtf8());
    AppManager& app = t.start();
    letters = app.lessonsOf(KanaSet::Hangul).value(0)->characters; // the course read again
    // Three of the six cards count; the letter due in two days, the word and the unknown letter do
    // not.
    QCOMPARE(app.dueLetterCount(), 3);
    QCOMPARE(app.reviewEntryText(), QStringLiteral("3 letters to review"));
    app.OnChangedLanguage(1);
    QCOMPARE(app.reviewEntryText(), QStringLiteral("3 lettere da ripassare"));
    app.OnChangedLanguage(0);
    app.ReviewDueLetters();
    QCOMPARE(t.scene(), QStringLiteral("Practice"));
    QVERIFY(app.IsReviewing());
    // This setting keeps the controller from shuffling, so the order of the due letters reaches
    // the learner.
    QVERIFY(t.settings().PracticeInOrder());

    PracticeManager ctrl;
    ctrl.practiceDrawManager()->surface()->setSize(QSizeF(600, 600));
    recogniseInPlace(*ctrl.practiceDrawManager()->judge());
    ctrl.init(t.services());
    ctrl.componentComplete();
    QList<const CharacterData*> asked;
    for (const auto& q : ctrl.questions())
        asked << q->characterData;
    QCOMPARE(asked, (QList<const CharacterData*>{letters[2], letters[0], letters[1]}));
    QCOMPARE(ctrl.charData(), letters[2]);
    // Giving up is enough for the review to be recorded, without Continue. The card goes from 3 to
    // 4 reps and from 0 to 1 lapse, and its due time moves past T0, so the count falls from 3 to
    // 2.
    ctrl.giveUpButton()->click();
    const memory::Card* c = app.record().card(LearnerMemory::letterKey(*letters[2]));
    QVERIFY(c);
    QCOMPARE(c->state.reps, 4);
    QCOMPARE(c->state.lapses, 1);
    QCOMPARE(c->state.lastReview, T0);
    QVERIFY(c->state.due > T0);
    QCOMPARE(app.dueLetterCount(), 2);
    QCOMPARE(app.reviewEntryText(), QStringLiteral("2 letters to review"));
    // Another round of the review keeps its order too.
    ctrl.InitPractice();
    QCOMPARE(ctrl.charData(), letters[2]);
}

#include "tst_practice.moc"
