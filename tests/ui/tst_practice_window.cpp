// The practice quiz in the real window, on the shipped course: from the outro of the first Hangul
// lesson the learner practises the lesson with the mouse, draws letters right, one in the wrong
// order and then gives up on it, passes one and answers it at the end, and leaves; the record
// holds exactly the XP the end panel showed. Run at the smallest and the largest phone window, in
// two languages; with SSEUGI_PRACTICE_SHOTS set to a folder, every screen is saved there.
#include "SurfaceFixtures.h"
#include "TestSupport.h"

#include "practice/PracticeManager.h"

#include <QAccessible>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlProperty>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

using namespace sseugi;
using namespace sseugi::test;

namespace {
QByteArray atOutroOfLessonOne(int loc) {
    return QStringLiteral(R"({"$type": "Userdata", "version": "%1", "lessonIndex": 0,
        "characterIndex": 5, "appPhase": 3, "kanaSet": 2, "locIndex": %2, "progress": []})")
        .arg(SSEUGI_VERSION)
        .arg(loc)
        .toUtf8();
}

struct AtOutro {
    TestApp t{QStringLiteral(SSEUGI_CONTENT_DIR)};
    explicit AtOutro(int loc) : AtOutro(atOutroOfLessonOne(loc)) {}
    explicit AtOutro(const QByteArray& record) { t.writeUserFile(record); }
};

struct PracticeWindow : AtOutro, AppWindow {
    QRandomGenerator noise{20261224};
    QString shots = qEnvironmentVariable("SSEUGI_PRACTICE_SHOTS");
    QString shotPrefix;

    explicit PracticeWindow(int loc) : AtOutro(loc) {}
    explicit PracticeWindow(const QByteArray& record) : AtOutro(record) {}
    PracticeManager* ctrl() const {
        return qobject_cast<PracticeManager*>(SceneController::current());
    }
    PracticeDrawManager* test() const { return ctrl()->practiceDrawManager(); }
    const CharacterData* asked() const {
        return ctrl()->questions().value(ctrl()->questionIndex())->characterData;
    }
    QString bubble() const { return test()->drawingFeedback()->feedbackLabel()->text(); }
    void settle() { Clock::step(0.05); }
    // One stroke through the window with the mouse, each point a little off the line.
    void stroke(const Unit& unit) {
        DrawingSurface* s = test()->surface();
        const Unit pts = densify(unit, 0.03);
        auto at = [&](QPointF u, bool jitter) {
            if (jitter)
                u += QPointF((noise.generateDouble() - 0.5) * 0.01,
                             (noise.generateDouble() - 0.5) * 0.01);
            return s->mapToScene(itemPoint(*s, u)).toPoint();
        };
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at(pts.first(), false));
        for (qsizetype i = 1; i + 1 < pts.size(); ++i)
            QTest::mouseMove(window, at(pts[i], true));
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at(pts.last(), false));
    }
    QList<Unit> strokesOf(const CharacterData* cd) const {
        QList<Unit> out;
        for (const StrokeLine& l : cd->gesturePattern->strokes)
            out << toQPoints(l);
        return out;
    }
    void drawRight() {
        for (const Unit& u : strokesOf(asked()))
            stroke(u);
    }
    void drawSwapped() {
        QList<Unit> s = strokesOf(asked());
        std::reverse(s.begin(), s.end());
        for (const Unit& u : s)
            stroke(u);
    }
    QRectF rectOf(const QString& name) const {
        QQuickItem* it = item(name);
        return it ? it->mapRectToScene(QRectF(0, 0, it->width(), it->height())) : QRectF();
    }
    AlertDialog* topDialog() const {
        const QList<Node*> c = app->overlay()->children();
        return c.isEmpty() ? nullptr : qobject_cast<AlertDialog*>(c.last());
    }
    void shot(const QString& name) {
        if (shots.isEmpty())
            return;
        Clock::step(0.4); // the bubble has popped
        QDir().mkpath(shots);
        window->grabWindow().save(shots + QLatin1Char('/') + shotPrefix + name + ".png");
    }
};

} // namespace

class TstPracticeWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Clock::useManualTime(); }
    void aLearnerPractisesTheFirstLesson_data();
    void aLearnerPractisesTheFirstLesson();
    void theLettersMissedArePractisedAlone_data();
    void theLettersMissedArePractisedAlone();
    void aLearnerWritesWordsFromMemory_data();
    void aLearnerWritesWordsFromMemory();
    void everyDialogButtonHoldsItsLabel_data();
    void everyDialogButtonHoldsItsLabel();
};

void TstPracticeWindow::aLearnerPractisesTheFirstLesson_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("loc");
    QTest::newRow("360x640, English") << QSize(360, 640) << 0;
    QTest::newRow("430x932, English") << QSize(430, 932) << 0;
    QTest::newRow("360x640, French") << QSize(360, 640) << 3;
    QTest::newRow("430x932, French") << QSize(430, 932) << 3;
}

void TstPracticeWindow::aLearnerPractisesTheFirstLesson() {
    QFETCH(QSize, size);
    QFETCH(int, loc);
    PracticeWindow w(loc);
    w.saveOnFailure(QStringLiteral("practice-window"));
    w.shotPrefix = QStringLiteral("%1x%2-%3-").arg(size.width()).arg(size.height()).arg(loc);
    QVERIFY(w.window);
    w.window->resize(size);
    QVERIFY(w.exposed());
    w.settle();
    QCOMPARE(w.scene(), QStringLiteral("LessonOutro"));
    w.click(QStringLiteral("practiceButton"));
    Clock::step(0.5);
    QCOMPARE(w.scene(), QStringLiteral("Practice"));
    QVERIFY(w.ctrl());
    QCOMPARE(w.ctrl()->questionCount(), 6);
    // The matching runs in place, so that each drawing is judged by the time the mouse lifts.
    recogniseInPlace(*w.test()->judge());

    // The screen fits the window: the drawing area is most of its width, and the hints and the
    // pass and give-up buttons lie under it, inside the window.
    const QRectF win(0, 0, size.width(), size.height());
    const QRectF area = w.rectOf(QStringLiteral("practiceArea"));
    QVERIFY(win.contains(area));
    QVERIFY2(area.width() > 0.75 * size.width(), qPrintable(QString::number(area.width())));
    for (const char* name :
         {"hintKeywordButton", "hintStoryButton", "passButton", "giveUpButton"}) {
        const QRectF r = w.rectOf(QString::fromLatin1(name));
        QVERIFY2(win.contains(r) && r.top() >= area.bottom(), name);
    }
    w.shot(QStringLiteral("1-question"));

    // Each hint opens over the screen and closes with its one button.
    const struct {
        const char* button;
        const char* shot;
    } hints[] = {{"hintKeywordButton", "2-hint-keyword"},
                 {"hintPrimitivesButton", "3-hint-shapes"},
                 {"hintStoryButton", "4-hint-story"}};
    for (const auto& h : hints) {
        if (!w.item(QString::fromLatin1(h.button))->isEnabled())
            continue;
        w.click(QString::fromLatin1(h.button));
        w.settle();
        QVERIFY(w.topDialog());
        w.shot(QString::fromLatin1(h.shot));
        w.click(QStringLiteral("alertButton0"));
        w.settle();
        QVERIFY(!w.topDialog());
    }

    bool wrongOrderDone = false, passDone = false, answerShot = false;
    QMap<QString, int> earned;
    int correct = 0;
    for (int guard = 0; guard < 12 && !w.topDialog(); ++guard) {
        const CharacterData* cd = w.asked();
        const std::shared_ptr<PracticeQuestion> q =
            w.ctrl()->questions()[w.ctrl()->questionIndex()];
        const bool comeBack = q->state == QuestionState::Passed;
        if (!wrongOrderDone && cd->gesturePattern->strokes.size() == 2) {
            wrongOrderDone = true;
            w.drawSwapped();
            QCOMPARE(w.bubble(), QStringLiteral("<sprite name=\"exclamation\">") +
                                     w.app->GetLoc(QStringLiteral("DRAW_TEST_MISS_ORDERDIR")));
            QCOMPARE(q->attemptCount, 1);
            w.shot(QStringLiteral("5-wrong-order"));
            Clock::step(3.1);
            QCOMPARE(w.bubble(), QStringLiteral("<sprite name=\"brush\">") +
                                     w.app->GetLoc(QStringLiteral("DRAW_PROMPT_TRY2")));
            w.shot(QStringLiteral("6-prompt-try2"));
            w.click(QStringLiteral("giveUpButton"));
            w.settle();
            QCOMPARE(q->state, QuestionState::GaveUp);
            QVERIFY(!w.item(QStringLiteral("passButton"))->isVisible());
            // Give up says which letter it was and writes it, stroke by stroke.
            QCOMPARE(w.bubble(), PracticeDrawManager::answerText(
                                     &w.context.localisation(),
                                     QStringLiteral("PRACTICE_GAVE_UP_ANSWER"), *cd));
            Clock::step(1.0);
            w.shot(QStringLiteral("7-given-up"));
        } else if (!comeBack && !passDone && w.item(QStringLiteral("passButton"))->isVisible()) {
            passDone = true;
            w.click(QStringLiteral("passButton"));
            w.settle();
            QCOMPARE(q->state, QuestionState::Passed);
            // Pass says what the letter was and writes it, stroke by stroke, before going on.
            QCOMPARE(w.bubble(),
                     PracticeDrawManager::answerText(
                         &w.context.localisation(), QStringLiteral("PRACTICE_PASSED_ANSWER"), *cd));
            Clock::step(2.0);
            w.settle();
            QCOMPARE(w.ctrl()->practiceDrawManager()->guideStrokesGroup()->children().size(),
                     qsizetype(cd->gesturePattern->strokes.size()));
            w.shot(QStringLiteral("7b-passed"));
            QVERIFY(w.item(QStringLiteral("continueButton"))->isVisible());
            w.click(QStringLiteral("continueButton"));
            w.settle();
            QVERIFY(w.asked() != cd);
            continue;
        } else {
            w.drawRight();
            QCOMPARE(q->state, QuestionState::Correct);
            earned[cd->kana] = q->expGain;
            correct += 1;
            Clock::step(0.3);
            if (!answerShot) {
                answerShot = true;
                w.shot(QStringLiteral("8-answer"));
            }
            Clock::step(1.0);
        }
        QVERIFY(w.item(QStringLiteral("continueButton"))->isVisible());
        w.click(QStringLiteral("continueButton"));
        w.settle();
    }
    QVERIFY(wrongOrderDone && passDone);
    QCOMPARE(correct, 5);

    AlertDialog* end = w.topDialog();
    QVERIFY(end);
    PracticeCompletePanel* panel = end->practiceCompletePanel();
    QVERIFY(panel->active());
    int total = 0;
    for (int e : std::as_const(earned))
        total += e;
    QCOMPARE(panel->percentLabel()->text(), QStringLiteral("83%"));
    QVERIFY(panel->scoreLabel()->text().endsWith(QStringLiteral(" 5/6")));
    QCOMPARE(panel->gainLabel()->text(), QStringLiteral("+%1 XP").arg(total));
    QVERIFY(w.item(QStringLiteral("practiceCompletePanel"))->isVisible());
    QVERIFY(win.contains(w.rectOf(QStringLiteral("alertCard"))));
    // The letter given up is named, and a button practises it alone.
    QVERIFY(w.item(QStringLiteral("practiceMissed"))->isVisible());
    QVERIFY(panel->missedLabel()->text().startsWith(
        w.app->GetLoc(QStringLiteral("POPUP_TEST_DONE_MISSED_LIST"))));
    QCOMPARE(end->buttonCount(), 3);
    QVERIFY(win.contains(w.rectOf(QStringLiteral("alertButton2"))));
    Clock::step(5.0); // the bars have moved
    w.shot(QStringLiteral("9-end-panel"));

    w.click(QStringLiteral("alertButton1"));
    Clock::step(0.5);
    QCOMPARE(w.scene(), QStringLiteral("LessonOutro"));
    QVERIFY(!w.app->IsReviewing());
    // The record holds what the panel showed, letter by letter, and nothing else was added.
    int saved = 0;
    for (const CharacterData* cd : w.app->lessonsOf(KanaSet::Hangul).first()->characters) {
        QCOMPARE(w.t.savedExp(cd->kana), earned.value(cd->kana));
        saved += w.t.savedExp(cd->kana);
    }
    QCOMPARE(saved, total);
    QCOMPARE(w.app->GetKanaSetExp(KanaSet::Hangul), total);
}

void TstPracticeWindow::theLettersMissedArePractisedAlone_data() {
    aLearnerPractisesTheFirstLesson_data();
}

// Two letters given up, the rest written: the end panel names those given up, and its third
// button asks them again, and only them, by the keyboard too.
void TstPracticeWindow::theLettersMissedArePractisedAlone() {
    QFETCH(QSize, size);
    QFETCH(int, loc);
    PracticeWindow w(loc);
    w.saveOnFailure(QStringLiteral("practice-missed"));
    w.shotPrefix = QStringLiteral("%1x%2-%3-").arg(size.width()).arg(size.height()).arg(loc);
    QVERIFY(w.window);
    w.window->resize(size);
    QVERIFY(w.exposed());
    w.settle();
    w.click(QStringLiteral("practiceButton"));
    Clock::step(0.5);
    QVERIFY(w.ctrl());
    recogniseInPlace(*w.test()->judge());
    QSet<const CharacterData*> missed;
    for (int guard = 0; guard < 12 && !w.topDialog(); ++guard) {
        // Rendered first, so that the buttons' row has placed the question's buttons.
        w.window->grabWindow();
        if (missed.size() < 2) {
            missed << w.asked();
            w.click(QStringLiteral("giveUpButton"));
        } else {
            const CharacterData* cd = w.asked();
            w.drawRight();
            Clock::step(1.3);
            // A hand-like drawing can miss; that letter is given up too, and so missed.
            if (w.ctrl()->questions()[w.ctrl()->questionIndex()]->state != QuestionState::Correct) {
                Clock::step(3.1);
                w.window->grabWindow();
                missed << cd;
                w.click(QStringLiteral("giveUpButton"));
            }
        }
        w.settle();
        w.window->grabWindow();
        w.click(QStringLiteral("continueButton"));
        w.settle();
    }
    AlertDialog* end = w.topDialog();
    QVERIFY(end);
    const QString list = end->practiceCompletePanel()->missedLabel()->text();
    for (const CharacterData* cd : std::as_const(missed))
        QVERIFY2(list.contains(cd->kana + QLatin1Char(' ') + cd->displayName()), qPrintable(list));
    QQuickItem* again = w.item(QStringLiteral("alertButton2"))->parentItem();
    QCOMPARE(QQmlProperty::read(again, "Accessible.name", qmlContext(again)).toString(),
             w.app->GetLoc(QStringLiteral("POPUP_TEST_DONE_MISSED")));
    Clock::step(5.0);
    w.shot(QStringLiteral("10-end-missed"));
    for (int i = 0; i < 20 && w.window->activeFocusItem() != again; ++i)
        QTest::keyClick(w.window, Qt::Key_Tab);
    QCOMPARE(w.window->activeFocusItem(), again);
    QTest::keyClick(w.window, Qt::Key_Return);
    w.settle();
    QVERIFY(!w.topDialog());
    QCOMPARE(w.ctrl()->questionCount(), int(missed.size()));
    QSet<const CharacterData*> asked;
    for (const auto& q : w.ctrl()->questions())
        asked << q->characterData;
    QCOMPARE(asked, missed);
    QVERIFY(missed.contains(w.asked()));
    w.shot(QStringLiteral("11-missed-round"));
}

void TstPracticeWindow::aLearnerWritesWordsFromMemory_data() {
    aLearnerPractisesTheFirstLesson_data();
}

// After the lesson of the first consonants the menu's Words lists the words they write; the
// learner writes one block by block with the mouse, the blocks written shown small above the
// area, each box named by its place in the word and never by the syllable still to write; a
// block drawn in the wrong order is named as such; giving up on the next word shows its block.
void TstPracticeWindow::aLearnerWritesWordsFromMemory() {
    QFETCH(QSize, size);
    QFETCH(int, loc);
    // At the outro of the lesson of the first consonants.
    PracticeWindow w(QStringLiteral(R"({"$type": "Userdata", "version": "%1", "lessonIndex": 2,
        "characterIndex": 5, "appPhase": 3, "kanaSet": 2, "locIndex": %2, "progress": []})")
                         .arg(SSEUGI_VERSION)
                         .arg(loc)
                         .toUtf8());
    w.saveOnFailure(QStringLiteral("practice-words-window"));
    w.shotPrefix = QStringLiteral("words-%1x%2-%3-").arg(size.width()).arg(size.height()).arg(loc);
    QVERIFY(w.window);
    w.window->resize(size);
    QVERIFY(w.exposed());
    w.settle();
    PracticeQuestionList words;
    for (const PracButtonData& d : w.app->GetPracMenuButtonData())
        if (d.Mode == PracticeMode::Words)
            words = d.Questions;
    QCOMPARE(words.size(), 8);
    w.app->OnClickPracticeButton(words);
    Clock::step(0.5);
    QCOMPARE(w.scene(), QStringLiteral("Practice"));
    recogniseInPlace(*w.test()->judge());
    QVERIFY(w.test()->wordMode());

    const QRectF win(0, 0, size.width(), size.height());
    const QRectF area = w.rectOf(QStringLiteral("practiceArea"));
    QVERIFY(win.contains(area));
    QVERIFY2(area.width() > 0.75 * size.width(), qPrintable(QString::number(area.width())));
    const std::shared_ptr<const PracticeWord> word =
        w.ctrl()->questions()[w.ctrl()->questionIndex()]->word;
    const QString meaning = word->meaningLoc.value(loc);
    QCOMPARE(w.ctrl()->romajiLabel()->text(), meaning);
    // One small box per block, inside the window, above the area; none shows a syllable yet.
    auto accessibleName = [&](const QString& name) {
        QQuickItem* it = w.item(name);
        QAccessibleInterface* a = it ? QAccessible::queryAccessibleInterface(it) : nullptr;
        return a ? a->text(QAccessible::Name) : QString();
    };
    const QString blockTag = w.app->GetLoc(QStringLiteral("PRACTICE_WORD_BLOCK"));
    auto blockName = [&](int i) {
        return QString(blockTag)
            .replace(QStringLiteral("<NUM>"), QString::number(i + 1))
            .replace(QStringLiteral("<COUNT>"), QString::number(word->blocks.size()));
    };
    for (int i = 0; i < word->blocks.size(); ++i) {
        const QRectF r = w.rectOf(QStringLiteral("practiceWordBlock%1").arg(i));
        QVERIFY2(win.contains(r) && r.bottom() <= area.top(), qPrintable(QString::number(i)));
        QCOMPARE(accessibleName(QStringLiteral("practiceWordBlock%1").arg(i)), blockName(i));
    }
    QCOMPARE(accessibleName(QStringLiteral("practiceArea")), blockName(0));
    w.shot(QStringLiteral("1-word"));

    auto strokesOfBlock = [&](int b) {
        QList<Unit> out;
        for (const StrokeLine& l : word->blocks[b].pattern.strokes)
            out << toQPoints(l);
        return out;
    };
    // The first block in the wrong order (its last stroke first), then right.
    QList<Unit> swapped = strokesOfBlock(0);
    std::rotate(swapped.begin(), swapped.end() - 1, swapped.end());
    for (const Unit& u : swapped)
        w.stroke(u);
    QCOMPARE(w.bubble(), QStringLiteral("<sprite name=\"exclamation\">") +
                             w.app->GetLoc(QStringLiteral("DRAW_TEST_MISS_ORDERDIR")));
    w.shot(QStringLiteral("2-wrong-order"));
    Clock::step(PracticeDrawManager::FailedAttemptPause + 0.1);
    for (int b = 0; b < word->blocks.size(); ++b) {
        QCOMPARE(w.test()->blockIndex(), b);
        QCOMPARE(accessibleName(QStringLiteral("practiceArea")), blockName(b));
        for (const Unit& u : strokesOfBlock(b))
            w.stroke(u);
        if (b + 1 < word->blocks.size()) {
            w.shot(QStringLiteral("3-block-%1-written").arg(b + 1));
            Clock::step(PracticeDrawManager::BlockPauseSeconds + 0.05);
            // The block written is shown, and named, small above the area.
            QVERIFY(accessibleName(QStringLiteral("practiceWordBlock%1").arg(b))
                        .contains(word->blocks[b].text));
        }
    }
    const std::shared_ptr<PracticeQuestion> first =
        w.ctrl()->questions()[w.ctrl()->questionIndex()];
    QCOMPARE(first->state, QuestionState::Correct);
    Clock::step(1.3);
    QVERIFY(w.bubble().contains(word->hangul));
    w.shot(QStringLiteral("4-word-written"));
    QVERIFY(w.item(QStringLiteral("continueButton"))->isVisible());
    w.click(QStringLiteral("continueButton"));
    w.settle();

    // The next word given up: its first block shown stroke by stroke, the word named.
    const std::shared_ptr<PracticeQuestion> next = w.ctrl()->questions()[w.ctrl()->questionIndex()];
    QVERIFY(next != first && next->word);
    w.click(QStringLiteral("giveUpButton"));
    w.settle();
    QCOMPARE(next->state, QuestionState::GaveUp);
    QVERIFY(w.bubble().contains(next->word->hangul));
    Clock::step(2.0);
    QCOMPARE(w.test()->guideStrokesGroup()->children().size(),
             qsizetype(next->word->blocks[0].pattern.strokes.size()));
    for (const char* name : {"continueButton", "practiceArea"})
        QVERIFY2(win.contains(w.rectOf(QString::fromLatin1(name))), name);
    w.shot(QStringLiteral("5-given-up"));
}

void TstPracticeWindow::everyDialogButtonHoldsItsLabel_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("loc");
    // Every interface language: the longest labels are French, Italian and Portuguese.
    const struct {
        int loc;
        const char* name;
    } languages[] = {
        {0, "English"}, {1, "Italian"}, {2, "Portuguese"}, {3, "French"}, {4, "Spanish"}};
    for (const QSize s : {QSize(360, 640), QSize(640, 360), QSize(430, 932), QSize(932, 430)})
        for (const auto& l : languages)
            QTest::addRow("%dx%d, %s", s.width(), s.height(), l.name) << s << l.loc;
}

// The practice end panel's buttons, reached by giving up every question, then each other prompt's
// row of buttons (they share the dialog): every label shows whole, on one line or two, and keeps
// clear of its button's edges and of its highlight's; the highlight keeps clear of the card's.
void TstPracticeWindow::everyDialogButtonHoldsItsLabel() {
    QFETCH(QSize, size);
    QFETCH(int, loc);
    PracticeWindow w(loc);
    w.saveOnFailure(QStringLiteral("practice-dialog-buttons"));
    w.shotPrefix =
        QStringLiteral("buttons-%1x%2-%3-").arg(size.width()).arg(size.height()).arg(loc);
    QVERIFY(w.window);
    w.window->resize(size);
    QVERIFY(w.exposed());
    QTRY_COMPARE(w.window->size(), size);
    w.settle();
    w.click(QStringLiteral("practiceButton"));
    Clock::step(0.5);
    QVERIFY(w.ctrl());
    for (int guard = 0; guard < 12 && !w.topDialog(); ++guard) {
        w.click(QStringLiteral("giveUpButton"));
        w.settle();
        w.click(QStringLiteral("continueButton"));
        w.settle();
    }
    QVERIFY(w.topDialog());
    QCOMPARE(w.topDialog()->buttonCount(), 3);
    Clock::step(5.0); // the bars have moved

    // Clear room between a label and the edges round it, in scene units: half a label's height.
    constexpr qreal Margin = 16;
    auto check = [&](AlertDialog* d, const QString& what) {
        w.polish();
        QQuickItem* view = nullptr;
        std::function<void(QQuickItem*)> findView = [&](QQuickItem* i) {
            if (i->property("dialog").value<QObject*>() == d)
                view = i;
            for (QQuickItem* c : i->childItems())
                if (!view)
                    findView(c);
        };
        findView(w.window->contentItem());
        QVERIFY2(view && view->isVisible(), qPrintable(what));
        QQuickItem* card = AppWindow::find(view, QStringLiteral("alertCard"));
        QQuickItem* strip = AppWindow::find(view, QStringLiteral("buttonStrip"));
        QVERIFY(card && strip);
        auto drawn = [](QQuickItem* i) {
            return i->mapRectToScene(QRectF(0, 0, i->width(), i->height()));
        };
        const qreal scale = drawn(card).width() / card->width();
        const qreal m = Margin * scale;
        const QRectF cardRect = drawn(card).adjusted(m, 0, -m, 0);
        int buttons = 0;
        for (QQuickItem* cell : strip->childItems()) {
            if (!cell->isVisible())
                continue;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(cell);
            if (!a || a->role() != QAccessible::Button)
                continue;
            ++buttons;
            const QString name = a->text(QAccessible::Name);
            const QString where = QStringLiteral("%1, \"%2\"").arg(what, name);
            const QRectF button = drawn(cell);
            // A finger's room, however the label is set.
            QVERIFY2(button.height() >= 44, qPrintable(where));
            QQuickItem* label = nullptr;
            QList<QQuickItem*> faces;
            for (QQuickItem* c : cell->childItems()) {
                if (!c->isVisible())
                    continue;
                if (c->inherits("QQuickText"))
                    label = c;
                else if (c->inherits("QQuickRectangle") &&
                         c->property("color").value<QColor>().alpha() > 0)
                    faces << c;
            }
            QVERIFY2(label, qPrintable(where));
            // Shown whole: not cut short, at most two lines.
            QVERIFY2(!label->property("truncated").toBool(), qPrintable(where));
            QVERIFY2(label->property("lineCount").toInt() <= 2, qPrintable(where));
            const qreal pw = label->property("paintedWidth").toReal();
            const qreal ph = label->property("paintedHeight").toReal();
            const int ha = label->property("horizontalAlignment").toInt();
            const int va = label->property("verticalAlignment").toInt();
            const qreal x = ha & Qt::AlignHCenter ? (label->width() - pw) / 2
                            : ha & Qt::AlignRight ? label->width() - pw
                                                  : 0;
            const qreal y = va & Qt::AlignVCenter  ? (label->height() - ph) / 2
                            : va & Qt::AlignBottom ? label->height() - ph
                                                   : 0;
            const QRectF painted = label->mapRectToScene(QRectF(x, y, pw, ph));
            auto rectText = [](const QRectF& r) {
                return QStringLiteral("%1,%2 to %3,%4")
                    .arg(r.left(), 0, 'f', 1)
                    .arg(r.top(), 0, 'f', 1)
                    .arg(r.right(), 0, 'f', 1)
                    .arg(r.bottom(), 0, 'f', 1);
            };
            const QRectF inside = button.adjusted(m, 0, -m, 0);
            QVERIFY2(inside.contains(painted), qPrintable(where + ": label " + rectText(painted) +
                                                          " in " + rectText(inside)));
            // A highlight holds the label with room to spare, and keeps off the card's edge.
            for (QQuickItem* f : faces) {
                const QRectF face = drawn(f);
                QVERIFY2(face.adjusted(m, 0, -m, 0).contains(painted),
                         qPrintable(where + ": label " + rectText(painted) + " in highlight " +
                                    rectText(face)));
                QVERIFY2(face.top() >= button.top() && face.bottom() <= button.bottom() &&
                             cardRect.contains(face),
                         qPrintable(where + ": highlight " + rectText(face) + " in card " +
                                    rectText(cardRect)));
            }
            // The screen reader still reads the whole label.
            QCOMPARE(name,
                     label->property("text").toString().remove(QRegularExpression("<[^>]*>")));
        }
        QCOMPARE(buttons, d->buttonCount());
    };
    check(w.topDialog(), QStringLiteral("practice end"));
    w.shot(QStringLiteral("end-panel"));
    if (QTest::currentTestFailed())
        return;

    // The other prompts' rows, over the same window in the same language.
    const QList<QStringList> rows = {
        {"POPUP_DRAW_DONE_MORE", "POPUP_DRAW_DONE_DONE"},
        {"POPUP_DRAW_DONE_MORE", "POPUP_DRAW_DONE_LAST"},
        {"POPUP_DRAW_REVDONE_MORE", "POPUP_DRAW_REVDONE_DONE"},
        {"POPUP_RESET_CANCEL", "POPUP_RESET_RESET"},
        {"POPUP_RESET_CANCEL", "PROGRESS_IMPORT", "PROGRESS_EXPORT"},
        {"POPUP_RESET_CANCEL", "IMPORT_CONFIRM_IMPORT"},
        {"REMINDER_CANCEL", "REMINDER_SET"},
        {"BTN_OK"},
    };
    for (const QStringList& tags : rows) {
        QStringList captions;
        for (const QString& t : tags)
            captions << w.app->GetLoc(t);
        AlertDialog* d = AlertDialog::CreateFromTemplate(w.app->overlay());
        d->Show(w.app->GetLoc(QStringLiteral("POPUP_RESET_HEADER")), QString(), captions, nullptr);
        w.settle();
        check(d, tags.join(QLatin1Char('/')));
        w.shot(tags.join(QLatin1Char('-')));
        d->setParentNode(nullptr);
        delete d;
        if (QTest::currentTestFailed())
            return;
    }
}

QTEST_MAIN(TstPracticeWindow)
#include "tst_practice_window.moc"
