// The feedback bubble and face, the rank and XP of a repetition, the completion panel that records
// the XP, and the story panel.
#include "TestSupport.h"

#include "core/PracticeQuestion.h"
#include "drawing/DrawPhaseStoryPanel.h"
#include "drawing/DrawingFeedback.h"
#include "platform/Sequence.h"
#include "widgets/AlertDialog.h"
#include "widgets/Counters.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

using namespace sseugi;
using namespace sseugi::test;

// Drives the feedback bubble, the completion panel and the story panel through their public calls,
// then reads back labels, sprite indices, sizes and bar scales. Tests in pairs take their rows
// from the slot ending in _data, and QtTest runs the partner once per row; the metatype
// declaration lets DrawingError be a column there. Time is manual for the whole run, so an
// animation advances only when a test calls Clock::step. Tests that need localised text or saved
// XP start a TestApp first, and a prepared user file has to be written before start().
Q_DECLARE_METATYPE(sseugi::DrawingError)

namespace {
// Builds the saved user data as JSON text, one CharProg object per pair, joined by commas; an
// empty list gives an empty array. The kana goes in unescaped, so it must hold no quote, backslash
// or percent marker. The version is the build's own SSEUGI_VERSION.
QByteArray withExp(const QList<std::pair<QString, int>>& exp) {
    QStringList progress;
    for (const auto& [kana, e] : exp)
        progress << QStringLiteral(
                        R"({"$type": "CharProg", "exp": %2, "kana": "%1", "lessonSecs": 0})")
                        .arg(kana)
                        .arg(e);
    return QStringLiteral(R"({"$type": "Userdata", "version": "%1", "lessonIndex": 0,
        "characterIndex": 0, "appPhase": 2, "kanaSet": 2, "locIndex": 0, "progress": [%2]})")
        .arg(SSEUGI_VERSION)
        .arg(progress.join(QLatin1Char(',')))
        .toUtf8();
}

// Searches the bar's descendants at any depth, so a bar that owns no Sequence counts as still. The
// bar must not be null.
bool anyRunning(const ProgBar* bar) {
    for (const Sequence* s : bar->findChildren<Sequence*>())
        if (s->state() == QAbstractAnimation::Running)
            return true;
    return false;
}
} // namespace

class TstFeedback : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the tests, so the manual clock is shared by all of them and each step is
    // relative to where the last test left it.
    void initTestCase() { Clock::useManualTime(); }
    void rankAndXp_data();
    void rankAndXp();
    void instructions_data();
    void instructions();
    void errors_data();
    void errors();
    void anErrorThatIsNotMarkedHasNoExclamation();
    void everyMessagePopsTheBubbleAgain();
    void hideRestsTheFace();
    void facesFollowTheScript();
    void aFaceBeyondTheSetChangesNothing();
    void completionPanelRecordsAndAnimates();
    void closingTheDialogStopsTheBars();
    void storyPanel();
};

void TstFeedback::rankAndXp_data() {
    QTest::addColumn<float>("score");
    QTest::addColumn<int>("percent");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("xp");
    // The rows sit on both sides of the steps at 85, 90 and 95 percent, where the XP goes from 1
    // to 2, 3 and 4.
    QTest::newRow("0") << 0.0f << 0 << "DRAW_GOOD_RANK4" << 1;
    QTest::newRow("0.12") << 0.12f << 12 << "DRAW_GOOD_RANK4" << 1;
    QTest::newRow("0.845: 84.5 to the even 84") << 0.845f << 84 << "DRAW_GOOD_RANK4" << 1;
    QTest::newRow("0.85") << 0.85f << 85 << "DRAW_GOOD_RANK3" << 2;
    QTest::newRow("0.855: 85.5 to the even 86") << 0.855f << 86 << "DRAW_GOOD_RANK3" << 2;
    // The sum is 2.65, a third of it about 0.883, hence 88 percent and 2 XP.
    QTest::newRow("mean of 0.9, 0.8, 0.95")
        << (0.9f + 0.8f + 0.95f) / 3.0f << 88 << "DRAW_GOOD_RANK3" << 2;
    QTest::newRow("0.8949") << 0.8949f << 89 << "DRAW_GOOD_RANK3" << 2;
    QTest::newRow("0.9") << 0.9f << 90 << "DRAW_GOOD_RANK2" << 3;
    // 94.5 also goes to the even 94, so the row stays one percent short of the top rank; rounding
    // halves up would show 95.
    QTest::newRow("0.945") << 0.945f << 94 << "DRAW_GOOD_RANK2" << 3;
    QTest::newRow("0.95") << 0.95f << 95 << "DRAW_GOOD_RANK1" << 4;
    QTest::newRow("1") << 1.0f << 100 << "DRAW_GOOD_RANK1" << 4;
}

void TstFeedback::rankAndXp() {
    QFETCH(float, score);
    QFETCH(int, percent);
    QFETCH(QString, tag);
    QFETCH(int, xp);
    TestApp t(QStringLiteral(SSEUGI_CONTENT_DIR));
    AppManager& app = t.start();
    QCOMPARE(DrawingFeedback::percentage(score), percent);
    // For the 0.85 row this is the tick sprite, the localised DRAW_GOOD_RANK3 text and " +2 XP".
    const QString text =
        "<sprite name=\"tick\">" + app.GetLoc(tag) + " +" + QString::number(xp) + " XP";
    DrawingFeedback f;
    f.setLocalisation(&t.context->localisation());
    DrawingResult r;
    r.matchScore = score;
    // ShowSuccess returns the XP it puts in the label, so the number and the text are checked
    // against the same row.
    QCOMPARE(f.ShowSuccess(r), xp);
    QCOMPARE(f.feedbackLabel()->text(), text);
    QCOMPARE(f.spriteIndex(), int(DrawingFeedback::SuccessFace));
    // The practice test's variant reads the question's score the same way.
    DrawingFeedback g;
    g.setLocalisation(&t.context->localisation());
    PracticeQuestion pq;
    pq.matchScore = score;
    QCOMPARE(g.ShowSuccess(pq), xp);
    QCOMPARE(g.feedbackLabel()->text(), text);
}

void TstFeedback::instructions_data() {
    QTest::addColumn<int>("rep");
    QTest::addColumn<bool>("keyword");
    QTest::addColumn<QString>("tag");
    QTest::newRow("0") << 0 << true << "DRAW_REP0";
    // Repetitions 1 and 4 are the ones with two texts, chosen by the keyword flag, so both values
    // of the flag are listed for them.
    QTest::newRow("1 with a keyword") << 1 << true << "DRAW_REP1_KEYWORD";
    QTest::newRow("1 without") << 1 << false << "DRAW_REP1_NO_KEYWORD";
    QTest::newRow("2") << 2 << false << "DRAW_REP2";
    QTest::newRow("3") << 3 << true << "DRAW_REP3";
    QTest::newRow("4 with a keyword") << 4 << true << "DRAW_REP4_KEYWORD";
    QTest::newRow("4 without") << 4 << false << "DRAW_REP4_NO_KEYWORD";
    QTest::newRow("5") << 5 << true << "DRAW_REP5";
    // An empty tag stands for an empty label. Repetitions just outside 0 to 5 must give no text.
    QTest::newRow("6: empty") << 6 << true << "";
    QTest::newRow("-1: empty") << -1 << true << "";
}

void TstFeedback::instructions() {
    QFETCH(int, rep);
    QFETCH(bool, keyword);
    QFETCH(QString, tag);
    TestApp t(QStringLiteral(SSEUGI_CONTENT_DIR));
    AppManager& app = t.start();
    DrawingFeedback f;
    f.setLocalisation(&t.context->localisation());
    DrawingResult r;
    r.curRep = rep;
    r.hasKeyword = keyword;
    f.ShowInfo(r);
    // The empty tag is not looked up, because it marks a row without text and is not a
    // localisation key.
    QCOMPARE(f.feedbackLabel()->text(), tag.isEmpty() ? QString() : app.GetLoc(tag));
    QCOMPARE(f.spriteIndex(), int(DrawingFeedback::InfoFace));
    // The bubble is expected to open even for the rows whose text is empty.
    QVERIFY(f.speechBubble()->active());
}

void TstFeedback::errors_data() {
    QTest::addColumn<DrawingError>("error");
    QTest::addColumn<int>("mistake");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("face");
    QTest::addColumn<QString>("number");
    QTest::newRow("no match") << DrawingError::ErrorNoMatch << 0 << "DRAW_MISS_NO_MATCH" << 7 << "";
    QTest::newRow("direction") << DrawingError::ErrorDirection << 0 << "DRAW_MISS_DIRECTION" << 8
                               << "";
    // mistakeStroke counts from zero and the message from one, so 2 is shown as "3". The next row
    // does the same with 9 and gets a two-digit "10".
    QTest::newRow("stroke 2 is the third")
        << DrawingError::ErrorStroke << 2 << "DRAW_MISS_STROKE" << 5 << "3";
    QTest::newRow("stroke 9 backwards")
        << DrawingError::ErrorStrokeDirection << 9 << "DRAW_MISS_STROKE_DIR" << 6 << "10";
    QTest::newRow("size or position")
        << DrawingError::SizeOrPosition << 0 << "DRAW_MISS_SIZEPOS" << 8 << "";
}

void TstFeedback::errors() {
    QFETCH(DrawingError, error);
    QFETCH(int, mistake);
    QFETCH(QString, tag);
    QFETCH(int, face);
    QFETCH(QString, number);
    TestApp t(QStringLiteral(SSEUGI_CONTENT_DIR));
    AppManager& app = t.start();
    DrawingFeedback f;
    f.setLocalisation(&t.context->localisation());
    DrawingResult r;
    r.isError = true;
    r.drawingError = error;
    r.mistakeStroke = mistake;
    f.Show(r);
    QString text = app.GetLoc(tag);
    if (!number.isEmpty())
        text.replace("<NUM>", number);
    // Without this check, a row that leaves its number empty could pass with a raw <NUM> in both
    // the label and the expected text.
    QVERIFY(!text.contains("<NUM>"));
    QCOMPARE(f.feedbackLabel()->text(), "<sprite name=\"exclamation\">" + text);
    QCOMPARE(f.spriteIndex(), face);
}

void TstFeedback::anErrorThatIsNotMarkedHasNoExclamation() {
    TestApp t(QStringLiteral(SSEUGI_CONTENT_DIR));
    AppManager& app = t.start();
    DrawingFeedback f;
    f.setLocalisation(&t.context->localisation());
    DrawingResult r;
    // drawingError alone picks the message; isError decides only whether the exclamation sprite
    // stands before it.
    r.isError = false;
    r.drawingError = DrawingError::ErrorDirection;
    f.Show(r);
    QCOMPARE(f.feedbackLabel()->text(), app.GetLoc("DRAW_MISS_DIRECTION"));
}

void TstFeedback::everyMessagePopsTheBubbleAgain() {
    DrawingFeedback f;
    QVERIFY(!f.speechBubble()->active()); // hidden when made
    f.Show(QStringLiteral("one"));
    QVERIFY(f.speechBubble()->active());
    // The scale is still zero right after Show, since the pop-up cannot move until the clock is
    // stepped.
    QCOMPARE(f.speechBubble()->scaleX(), 0.0);
    Clock::step(0.2);
    // Out-back easing overshoots before it settles.
    const double mid = f.speechBubble()->scaleX();
    // Only a lower bound is checked, as the overshoot can carry the scale past 1 at this point.
    // The next step brings the total to 0.35 s, where it must be exactly 1.
    QVERIFY(mid > 0.5);
    Clock::step(0.15);
    QCOMPARE(f.speechBubble()->scaleX(), 1.0);
    f.Show(QStringLiteral("two"));
    // The bubble was already open at full size, so this shows that a second message restarts the
    // pop-up from zero.
    QCOMPARE(f.speechBubble()->scaleX(), 0.0);
    QCOMPARE(f.feedbackLabel()->text(), QStringLiteral("two"));
    Clock::step(0.35);
    QCOMPARE(f.speechBubble()->scaleX(), 1.0);
}

void TstFeedback::hideRestsTheFace() {
    DrawingFeedback f;
    DrawingResult r;
    r.drawingError = DrawingError::ErrorStroke;
    f.Show(r);
    QCOMPARE(f.spriteIndex(), 5);
    f.Hide();
    QVERIFY(!f.speechBubble()->active());
    QCOMPARE(f.spriteIndex(), int(DrawingFeedback::RestingFace));
    // The pop-up is finished at once and does not reopen the bubble.
    Clock::step(0.4);
    QVERIFY(!f.speechBubble()->active());
    // The resting face is picture 2 of the set, and the hiragana set is the one in use by default.
    QCOMPARE(f.faceImage()->picture(), f.HiraFaceSprites[2]);
}

void TstFeedback::facesFollowTheScript() {
    DrawingFeedback f;
    QCOMPARE(f.KanaSet(), KanaSet::Hiragana);
    DrawingResult r;
    r.drawingError = DrawingError::ErrorStroke;
    f.Show(r);
    QCOMPARE(f.faceImage()->picture(), f.HiraFaceSprites[5]);
    // Changing the set must swap the picture at once, without another Show, and keep the face
    // index at 5.
    f.setKanaSet(KanaSet::Hangul);
    QCOMPARE(f.faceImage()->picture(), f.KataFaceSprites[5]);
    QCOMPARE(f.spriteIndex(), 5);
    f.setKanaSet(KanaSet::Katakana);
    QCOMPARE(f.faceImage()->picture(), f.KataFaceSprites[5]);
    // Every picture of both sets is in the course.
    for (const QStringList& set : {f.HiraFaceSprites, f.KataFaceSprites}) {
        // The error messages use faces up to index 8, so a set needs at least nine pictures.
        QVERIFY(set.size() >= 9);
        for (const QString& pic : set) {
            const QString file = QStringLiteral(SSEUGI_CONTENT_DIR "/") +
                                 QString(pic).remove("image://asset/") + QStringLiteral(".svg");
            QVERIFY2(QFile::exists(file), qPrintable(file));
        }
    }
}

void TstFeedback::aFaceBeyondTheSetChangesNothing() {
    DrawingFeedback f;
    // Leaves faces 0 to 4, so the resting face 2 is still there but every error face from 5 to 8
    // is out of range.
    f.KataFaceSprites = f.KataFaceSprites.mid(0, 5);
    f.setKanaSet(KanaSet::Hangul);
    DrawingResult r;
    r.drawingError = DrawingError::ErrorNoMatch; // face 7, not in the shortened set
    f.Show(r);
    QCOMPARE(f.spriteIndex(), int(DrawingFeedback::RestingFace));
    QCOMPARE(f.faceImage()->picture(), f.KataFaceSprites[2]);
}

void TstFeedback::completionPanelRecordsAndAnimates() {
    TestApp t;
    t.writeUserFile(withExp({{QStringLiteral("ㄴ"), 140}, {QStringLiteral("ㅏ"), 250}}));
    AppManager& app = t.start();
    QCOMPARE(app.GetKanaSetExp(KanaSet::Hangul), 390);
    CharacterData cd;
    cd.kana = QStringLiteral("ㄴ");
    cd.romaji = QStringLiteral("n");
    cd.kanaSet = KanaSet::Hangul;
    AlertDialog* d = AlertDialog::CreateFromTemplate(app.overlay());
    d->Show(
        QStringLiteral("Well done"), QStringLiteral("body"), &cd, 20,
        QStringList{QStringLiteral("more"), QStringLiteral("done")}, [](int) {}, &app);
    DrawingCompletePanel* panel = d->drawingCompletePanel();
    QVERIFY(panel->active());
    QVERIFY(!d->practiceCompletePanel()->active());
    QCOMPARE(panel->bodyLabel()->text(), QStringLiteral("body"));
    QCOMPARE(panel->romajiLabel()->text(), QStringLiteral("n"));
    QCOMPARE(panel->kanaLabel()->text(), QStringLiteral("ㄴ"));
    QCOMPARE(panel->kanaSetLabel()->text(), QStringLiteral("Hangul"));
    QCOMPARE(panel->gainLabel()->text(), QStringLiteral("+20 XP"));
    // Recorded and saved before anything moves.
    QCOMPARE(app.GetCharExp(QStringLiteral("ㄴ")), 160);
    QCOMPARE(t.savedExp(QStringLiteral("ㄴ")), 160);
    // The bars start from the totals before the gain. The character's 140 XP reads as level 1 at
    // 0.4, and the set's 390 as level 1 at 0.95, which fits 100 XP per character level and 200 per
    // set level.
    ProgBar* c = panel->charProgBar();
    ProgBar* s = panel->kanaSetProgBar();
    QCOMPARE(c->level(), 1);
    QVERIFY(std::abs(c->barRT()->scaleX() - 0.4) < 1e-6);
    QCOMPARE(s->level(), 1);
    QVERIFY(std::abs(s->barRT()->scaleX() - 0.95) < 1e-6);
    Clock::step(5);
    QCOMPARE(c->level(), 1);
    QVERIFY(std::abs(c->barRT()->scaleX() - 0.6) < 1e-6);
    // The set goes from 390 to 410 and crosses a level on the way, so its bar ends at 10 of 200,
    // or 0.05. The character only moves from 140 to 160 and stays in level 1 at 0.6.
    QCOMPARE(s->level(), 2);
    QCOMPARE(s->levelLabel()->text(), QStringLiteral("2"));
    QVERIFY(std::abs(s->barRT()->scaleX() - 0.05) < 1e-5);
    d->OnClickButton(d->buttonPanel()->child("1"));
    QCOMPARE(app.GetCharExp(QStringLiteral("ㄴ")), 160); // the press adds nothing
}

void TstFeedback::closingTheDialogStopsTheBars() {
    TestApp t;
    AppManager& app = t.start();
    CharacterData cd;
    cd.kana = QStringLiteral("ㄱ");
    cd.kanaSet = KanaSet::Hangul;
    AlertDialog* d = AlertDialog::CreateFromTemplate(app.overlay());
    int pressed = -1;
    d->Show(
        QString(), QString(), &cd, 250, QStringList{QStringLiteral("done")},
        [&](int b) { pressed = b; }, &app);
    // The guarded pointer turns null when the bar is deleted with its dialog, which the checks
    // below depend on.
    QPointer<ProgBar> bar = d->drawingCompletePanel()->kanaSetProgBar();
    QSignalSpy finished(bar.data(), &ProgBar::finished);
    Clock::step(0.1);
    // Proves the bars are in motion, or the checks after the press would show nothing.
    QVERIFY(anyRunning(bar));
    // A quick press: the bars stop there, before the dialog is gone.
    d->OnClickButton(d->buttonPanel()->child("0"));
    QCOMPARE(pressed, 0);
    QVERIFY(!anyRunning(bar));
    QVERIFY(!anyRunning(d->drawingCompletePanel()->charProgBar()));
    const double at = bar->barRT()->scaleX();
    Clock::step(5);
    // The bar may already be gone after the step; if it is still there, it must not have moved.
    if (bar)
        QCOMPARE(bar->barRT()->scaleX(), at);
    // A bar that was stopped must not report that it finished.
    QCOMPARE(finished.size(), 0);
    // No event loop returns control inside a test, so the deferred deletion of the dialog has to
    // be delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!bar);
    // The XP was recorded when it was shown; closing does not take it back.
    QCOMPARE(app.GetCharExp(QStringLiteral("ㄱ")), 250);
}

void TstFeedback::storyPanel() {
    TestApp t;
    AppManager& app = t.start();
    CharacterData cd;
    cd.richKeywordLoc = QStringList{"k0", "k1", "k2", "k3", "k4"};
    cd.richStoryLoc = QStringList{"s0", "s1", "s2", "s3", "s4"};
    // Index 3 must pick the fourth entry of both lists, k3 and s3.
    app.OnChangedLanguage(3);
    DrawPhaseStoryPanel p;
    p.Init(&cd, app.LocIndex());
    QCOMPARE(p.keywordLabel()->text(), QStringLiteral("k3"));
    QCOMPARE(p.storyLabel()->text(), QStringLiteral("s3"));
    // The width of 420 must survive Show, while the height of 10 is replaced: 700 for the panel
    // leaves 450 for the story, 250 less.
    p.storyLabel()->setSize({420, 10});
    p.Hide();
    p.Show(700);
    QVERIFY(p.active());
    QCOMPARE(p.size(), QSizeF(0, 700));
    QCOMPARE(p.storyLabel()->size(), QSizeF(420, 450));
    p.Hide();
    QVERIFY(!p.active());
    app.OnChangedLanguage(0);
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// after it for the test slots to be found and linked.
QTEST_MAIN(TstFeedback)
#include "tst_feedback.moc"
