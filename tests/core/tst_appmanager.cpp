// The app flow controller: the course phases, review and bookmark, lookups and the interface
// text lookup with its fallbacks.
#include "TestSupport.h"

#include "core/GlobalSettings.h"
#include "core/LocalisedText.h"
#include "widgets/AlertDialog.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace sseugi;
using namespace sseugi::test;

namespace {
// Builds the JSON of a user file at a given position. Each arg() call fills the lowest marker
// still open, so the calls run version, lesson, character, phase, loc, kanaSet, an order that
// differs from the parameters'. Swapping two calls would silently swap their fields. The progress
// list starts empty, and the default kanaSet of 2 is Hangul.
QByteArray record(int phase, int lesson, int character, int loc = 0, int kanaSet = 2) {
    return QStringLiteral(
               R"({"$type": "Userdata", "version": "%1", "lessonIndex": %2, "characterIndex": %3,
        "appPhase": %4, "kanaSet": %6, "progress": [], "locIndex": %5})")
        .arg(SSEUGI_VERSION)
        .arg(lesson)
        .arg(character)
        .arg(phase)
        .arg(loc)
        .arg(kanaSet)
        .toUtf8();
}
// Reads through readUserFile, which flushes the store first, so a check right after an event sees
// that event's save. A missing or unreadable file gives an empty object, whose numbers read as 0:
// an expected 0 alone does not prove that a record was written.
QJsonObject saved(const TestApp& t) {
    return QJsonDocument::fromJson(t.readUserFile()).object();
}
} // namespace

// The tests that need a running flow build a TestApp of their own, so no record carries over from
// one to the next. A starting position has to be written before start(), which reads it. Qt Test
// runs the slots in the order declared here and takes the rows of a test from the slot of the same
// name ending in _data.
class TstAppManager : public QObject {
    Q_OBJECT

private slots:
    void startOpensThePersistedPhase_data();
    void startOpensThePersistedPhase();
    void flow_data();
    void flow();
    void reviewLeavesTheBookmarkAlone();
    void lastLessonOfEachScript_data();
    void lastLessonOfEachScript();
    void courseRunSwitchesScriptAndBackKeepingEveryXp();
    void resetForgetsWhereEachScriptWasLeft_data();
    void resetForgetsWhereEachScriptWasLeft();
    void menuListsEachScriptUpToWhereItWasLeft_data();
    void menuListsEachScriptUpToWhereItWasLeft();
    void practiceListsFollowTheScriptOfTheCourse_data();
    void practiceListsFollowTheScriptOfTheCourse();
    void debugJumpMovesTheCourseWithoutSaving();
    void practiceEntryHandsOverTheQuestions();
    void menuData_data();
    void menuData();
    void practiceFromTheCourseScreens();
    void outOfRangePositionsAreLogged();
    void lookups();
    void partOfSpeechColours_data();
    void partOfSpeechColours();
    void getLoc_data();
    void getLoc();
    void missingTableFallsBackToTags();
    void languageChangeSavesAndRelabelsEveryTaggedLabel();
    void bookmarkOnMenu();
    void contactAndQuestionsOpenTheirScreens_data();
    void contactAndQuestionsOpenTheirScreens();
    void linksOnlyLeaveForWebAndMail();
    void layoutRebuildWaitsForTheEndOfTheFrame();
};

// Manual time holds the frame open until Clock::step, so the test can show that the request alone
// does nothing and can destroy a node between its request and the end of the frame.
void TstAppManager::layoutRebuildWaitsForTheEndOfTheFrame() {
    Clock::useManualTime();
    TestApp t;
    AppManager& app = t.start();
    auto* kept = new Node("kept");
    auto* gone = new Node("gone");
    QSignalSpy keptLayout(kept, &Node::layoutChanged);
    QSignalSpy updates(&app, &AppManager::interfaceUpdateRequested);
    app.ForceRebuildLayoutNextFrame(kept);
    app.ForceRebuildLayoutNextFrame(gone);
    delete gone; // destroyed before the frame ends: only the interface update happens
    QCOMPARE(keptLayout.size(), 0);
    Clock::step(0.02);
    QCOMPARE(keptLayout.size(), 1);
    // Both requests give an interface update, the destroyed node's included, while layoutChanged
    // comes once, from the node still alive.
    QCOMPARE(updates.size(), 2);
    delete kept;
}

void TstAppManager::startOpensThePersistedPhase_data() {
    QTest::addColumn<int>("phase");
    QTest::addColumn<QString>("scene");
    QTest::addColumn<bool>("lessonLoaded");
    // Phase 0 is the one row without a loaded lesson. The others share one position, so they must
    // all find the same lesson whatever scene they open.
    QTest::newRow("intro") << 0 << "AppIntro" << false;
    QTest::newRow("lesson intro") << 1 << "LessonIntro" << true;
    QTest::newRow("lesson") << 2 << "Lesson" << true;
    QTest::newRow("lesson outro") << 3 << "LessonOutro" << true;
    QTest::newRow("bonus") << 7 << "BonusLesson" << true;
    QTest::newRow("course end") << 8 << "AppOutro" << true;
    // An unknown phase is a damaged record: the lesson's intro opens instead of nothing.
    QTest::newRow("unknown phase opens the lesson intro") << 5 << "LessonIntro" << true;
}

void TstAppManager::startOpensThePersistedPhase() {
    QFETCH(int, phase);
    QFETCH(QString, scene);
    QFETCH(bool, lessonLoaded);
    TestApp t;
    // Both indices count from zero: lesson 1 is the second Hangul lesson, [ㅏ ㅇ ㅣ], and character 2
    // its third letter, which is why phase 2 expects ㅣ below.
    t.writeUserFile(record(phase, 1, 2));
    AppManager& app = t.start();
    QCOMPARE(t.scene(), scene);
    QCOMPARE(app.CurLesson() != nullptr, lessonLoaded);
    if (lessonLoaded)
        QCOMPARE(app.CurLesson()->assetPath, QStringLiteral("Lessons/Hangul/02-vowels"));
    // The character is loaded before "Lesson" opens, and only for it.
    QCOMPARE(app.CurCharacter() != nullptr, phase == 2);
    if (phase == 2)
        QCOMPARE(app.CurCharacter()->kana, QStringLiteral("ㅣ"));
}

// From a persisted position, one event; then the saved phase and position and the open scene.
void TstAppManager::flow_data() {
    // The first three columns go into the user file, the event is the method called on the
    // controller, and the After columns are compared with the file and the open scene.
    QTest::addColumn<int>("phase");
    QTest::addColumn<int>("lesson");
    QTest::addColumn<int>("character");
    QTest::addColumn<QString>("event");
    QTest::addColumn<int>("phaseAfter");
    QTest::addColumn<int>("lessonAfter");
    QTest::addColumn<int>("characterAfter");
    QTest::addColumn<QString>("sceneAfter");
    QTest::newRow("intro complete")
        << 0 << 0 << 0 << "AppIntroComplete" << 1 << 0 << 0 << "LessonIntro";
    QTest::newRow("lesson intro complete")
        << 1 << 0 << 0 << "LessonIntroComplete" << 2 << 0 << 0 << "Lesson";
    // Lesson 1 has three letters, so finishing character 0 moves the index to 1 and leaves the
    // phase at 2.
    QTest::newRow("character, not the last")
        << 2 << 1 << 0 << "CharacterComplete" << 2 << 1 << 1 << "Lesson";
    // Character 2 is the last of the three. The phase goes on to 3 and both indices stay, so the
    // outro still belongs to the lesson just finished.
    QTest::newRow("character, the last")
        << 2 << 1 << 2 << "CharacterComplete" << 3 << 1 << 2 << "LessonOutro";
    // Moving to the next lesson also takes the character index back, here from 1 to 0.
    QTest::newRow("outro, not the last lesson")
        << 3 << 0 << 1 << "LessonOutroComplete" << 1 << 1 << 0 << "LessonIntro";
    // Lesson 2 is the last of the three Hangul lessons, so the index has nowhere to go and stays
    // at 2 through the bonus lesson and the course end.
    QTest::newRow("outro, the last Hangul lesson")
        << 3 << 2 << 0 << "LessonOutroComplete" << 7 << 2 << 0 << "BonusLesson";
    QTest::newRow("bonus complete")
        << 7 << 2 << 0 << "BonusLessonComplete" << 8 << 2 << 0 << "AppOutro";
    QTest::newRow("skip intro") << 0 << 0 << 0 << "OnClickSkipIntroButton" << 1 << 0 << 0
                                << "LessonIntro";
}

void TstAppManager::flow() {
    QFETCH(int, phase);
    QFETCH(int, lesson);
    QFETCH(int, character);
    QFETCH(QString, event);
    QFETCH(int, phaseAfter);
    QFETCH(int, lessonAfter);
    QFETCH(int, characterAfter);
    QFETCH(QString, sceneAfter);
    TestApp t;
    t.writeUserFile(record(phase, lesson, character));
    AppManager& app = t.start();
    // Installed after start(), so that the count of saves below covers the event alone.
    LogCapture log;
    bool lessonDone = false;
    // CharacterComplete is called directly because its result is checked. The other events are
    // found by name at run time; invokeMethod returns false for a name it cannot find, so a
    // misspelt row fails here instead of passing unnoticed.
    if (event == "CharacterComplete")
        lessonDone = app.CharacterComplete();
    else
        QVERIFY(QMetaObject::invokeMethod(&app, event.toLatin1().constData()));
    // The result tells whether the letter ended its lesson. It is true in one row, the last
    // character; events called by name leave it false.
    QCOMPARE(lessonDone, sceneAfter == "LessonOutro");
    const QJsonObject o = saved(t);
    // One event must save exactly once: no save would lose the step, and a second one fails the
    // test as well.
    QCOMPARE(log.lines().count("saved userdata"), 1);
    QCOMPARE(o.value("appPhase").toInt(), phaseAfter);
    QCOMPARE(o.value("lessonIndex").toInt(), lessonAfter);
    QCOMPARE(o.value("characterIndex").toInt(), characterAfter);
    QCOMPARE(t.scene(), sceneAfter);
    if (sceneAfter == "Lesson")
        QCOMPARE(app.CurCharacter(), app.CurLesson()->characters[characterAfter]);
}

void TstAppManager::reviewLeavesTheBookmarkAlone() {
    TestApp t;
    t.writeUserFile(record(2, 1, 1));
    AppManager& app = t.start();
    // The raw bytes are compared later, not parsed fields, so a change to any part of the record
    // would show.
    const QByteArray before = t.readUserFile();
    // Only the script, lesson and character matter here, so the two texts are left empty. Hiragana
    // lesson 1 is [う か] and character 1 is か, while the bookmark stays on Hangul at ㅇ.
    app.GotoLesson({{}, {}, KanaSet::Hiragana, 1, 1});
    QVERIFY(app.IsReviewing());
    QCOMPARE(t.scene(), QStringLiteral("Lesson"));
    QCOMPARE(app.KanaSet(), KanaSet::Hiragana);
    QCOMPARE(app.LessonIndex(), 1);
    // The count follows the script under review: Hiragana has 2 lessons, the Hangul course of the
    // bookmark has 3.
    QCOMPARE(app.LessonCount(), 2);
    QCOMPARE(app.CurCharacter()->kana, QStringLiteral("か"));
    QCOMPARE(t.readUserFile(), before);
    app.ReturnToBookmark();
    QVERIFY(!app.IsReviewing());
    QCOMPARE(app.KanaSet(), KanaSet::Hangul);
    QCOMPARE(app.CurCharacter()->kana, QStringLiteral("ㅇ"));
    QCOMPARE(t.scene(), QStringLiteral("Lesson"));
}

// The outro of a script's last lesson: Hangul goes on to its bonus lesson, a kana course ends at
// the course end. Fixture lessons: Hangul 3, Hiragana 2, Katakana 1.
void TstAppManager::lastLessonOfEachScript_data() {
    QTest::addColumn<int>("kanaSet");
    QTest::addColumn<int>("lesson");
    QTest::addColumn<int>("phaseAfter");
    QTest::addColumn<int>("lessonAfter");
    QTest::addColumn<QString>("sceneAfter");
    QTest::newRow("Hangul") << 2 << 2 << 7 << 2 << "BonusLesson";
    QTest::newRow("Hiragana") << 0 << 1 << 8 << 1 << "AppOutro";
    QTest::newRow("Katakana, a course of one lesson") << 1 << 0 << 8 << 0 << "AppOutro";
    // The contrast to the rows above: with a lesson still to come the phase goes back to 1 and the
    // lesson index from 0 to 1, so the course end depends on the last lesson and not on the script
    // alone.
    QTest::newRow("Hiragana, not the last lesson") << 0 << 0 << 1 << 1 << "LessonIntro";
}

void TstAppManager::lastLessonOfEachScript() {
    QFETCH(int, kanaSet);
    QFETCH(int, lesson);
    QFETCH(int, phaseAfter);
    QFETCH(int, lessonAfter);
    QFETCH(QString, sceneAfter);
    TestApp t;
    t.writeUserFile(record(3, lesson, 1, 0, kanaSet));
    AppManager& app = t.start();
    app.LessonOutroComplete();
    // The record is checked besides the scene because the restart below has nothing else to resume
    // from.
    QCOMPARE(saved(t).value("appPhase").toInt(), phaseAfter);
    QCOMPARE(saved(t).value("lessonIndex").toInt(), lessonAfter);
    QCOMPARE(saved(t).value("kanaSet").toInt(), kanaSet);
    QCOMPARE(t.scene(), sceneAfter);
    QCOMPARE(app.kanaSetNumber(), kanaSet);
    // Started again, the learner is where the flow left them, not walked on.
    t.start();
    QCOMPARE(t.scene(), sceneAfter);
    QCOMPARE(saved(t).value("lessonIndex").toInt(), lessonAfter);
}

// A learner writes letters of the Hangul course, turns to hiragana, writes some there, turns to
// katakana, then back to each: every XP is where it was and each course resumes at the letter
// they left it on, also after the app is started again.
void TstAppManager::courseRunSwitchesScriptAndBackKeepingEveryXp() {
    TestApp t;
    // Phase 1 at lesson 0 with the default script: the run begins at the intro of the first Hangul
    // lesson.
    t.writeUserFile(record(1, 0, 0));
    // A pointer, not a reference, because start() is called again below and destroys this
    // controller. The lambdas capture the variable by reference, so they follow it to the new one.
    AppManager* app = &t.start();
    QHash<QString, int> xp;
    // The amount grows by 10 with each letter, so no two letters share a value and XP given to the
    // wrong letter cannot go unnoticed: ㄱ gets 10, あ 20, い 30, う 40, ア 50, ㄴ 60 and か 70.
    int next = 10;
    // Writes the current letter for some XP (as the completion dialog does) and moves on.
    auto write = [&]() {
        // Read before CharacterComplete, which moves the position on; afterwards the current
        // letter may be the next one.
        const QString kana = app->CurCharacter()->kana;
        app->SetCharExp(kana, next);
        xp[kana] += next;
        next += 10;
        return app->CharacterComplete();
    };
    // A failing QCOMPARE returns from this lambda only. The test is marked as failed, but the
    // steps after the call still run.
    auto everyXpKept = [&]() {
        for (auto it = xp.cbegin(); it != xp.cend(); ++it)
            QCOMPARE(app->GetCharExp(it.key()), it.value());
    };

    app->LessonIntroComplete();
    QCOMPARE(app->CurCharacter()->kana, QStringLiteral("ㄱ"));
    QVERIFY(!write()); // ㄱ; now at ㄴ

    // Hiragana has no kept place yet, so it begins at the intro of its lesson 0. Hangul is left at
    // character 1, ㄴ, and that place must survive until the return.
    QVERIFY(app->chooseScript(KanaSet::Hiragana));
    QCOMPARE(int(app->userdata().appPhase), int(AppPhase::LessonIntro));
    QCOMPARE(app->LessonIndex(), 0);
    app->LessonIntroComplete();
    QCOMPARE(t.scene(), QStringLiteral("Lesson"));
    QCOMPARE(app->CurCharacter()->kana, QStringLiteral("あ"));
    QVERIFY(!write());
    QVERIFY(write()); // い ends the lesson
    // The outro leads to the intro of lesson 1, [う か]. One more letter leaves hiragana in the
    // middle of its second lesson, a place that a plain restart of the script could not produce by
    // chance.
    app->LessonOutroComplete();
    app->LessonIntroComplete();
    QVERIFY(!write()); // う; now at か
    QCOMPARE(app->CurCharacter()->kana, QStringLiteral("か"));

    // Hiragana is left at lesson 1, character 1. Two scripts now have kept places, so the returns
    // below also show that one does not overwrite the other.
    QVERIFY(app->chooseScript(KanaSet::Katakana));
    app->LessonIntroComplete();
    QVERIFY(!write()); // ア; now at カ
    // A letter of another script written again adds to its own XP only.
    QVERIFY(app->chooseScript(KanaSet::Hangul));
    // Choosing the script already brings the position back: lesson 0, character 1, where ㄴ was
    // next. The open scene is checked after ReturnToBookmark.
    QCOMPARE(int(app->userdata().appPhase), int(AppPhase::Lesson));
    QCOMPARE(app->LessonIndex(), 0);
    QCOMPARE(app->CharacterIndex(), 1);
    app->ReturnToBookmark(); // the settings screen's back button
    QCOMPARE(t.scene(), QStringLiteral("Lesson"));
    QCOMPARE(app->CurCharacter()->kana, QStringLiteral("ㄴ"));
    QVERIFY(write()); // ㄴ ends the first Hangul lesson
    everyXpKept();

    // Started again: the kept places are read back with the record.
    app = &t.start();
    // ㄴ ended the lesson just before the restart, so Hangul, the script in use, opens at its
    // outro. The places of the other two scripts can now come from the file alone.
    QCOMPARE(t.scene(), QStringLiteral("LessonOutro"));
    everyXpKept();
    QVERIFY(app->chooseScript(KanaSet::Hiragana));
    app->ReturnToBookmark();
    QCOMPARE(t.scene(), QStringLiteral("Lesson"));
    QCOMPARE(app->LessonIndex(), 1);
    QCOMPARE(app->CurCharacter()->kana, QStringLiteral("か"));
    QVERIFY(write()); // か ends the hiragana course's last lesson
    app->LessonOutroComplete();
    QCOMPARE(t.scene(), QStringLiteral("AppOutro"));
    // Katakana was left after ア, so it comes back at カ, which this run never writes.
    QVERIFY(app->chooseScript(KanaSet::Katakana));
    QCOMPARE(app->CharacterIndex(), 1);
    QVERIFY(app->chooseScript(KanaSet::Hiragana)); // a finished course stays finished
    QCOMPARE(int(app->userdata().appPhase), int(AppPhase::AppOutro));
    // Hangul was not touched since the restart and still stands at the outro of lesson 0.
    QVERIFY(app->chooseScript(KanaSet::Hangul));
    QCOMPARE(int(app->userdata().appPhase), int(AppPhase::LessonOutro));
    QCOMPARE(app->LessonIndex(), 0);
    everyXpKept();
    // The seven are ㄱ ㄴ, あ い う か and ア. The saved list must have the same size, so no letter was
    // entered twice by the script changes or the restart.
    QCOMPARE(xp.size(), 7);
    QCOMPARE(QJsonDocument::fromJson(t.readUserFile()).object().value("progress").toArray().size(),
             7);
}

void TstAppManager::resetForgetsWhereEachScriptWasLeft_data() {
    QTest::addColumn<bool>("full");
    QTest::newRow("progress reset") << false;
    QTest::newRow("full reset") << true;
}

void TstAppManager::resetForgetsWhereEachScriptWasLeft() {
    QFETCH(bool, full);
    TestApp t;
    t.writeUserFile(record(2, 1, 1, 0, 0)); // in the second hiragana lesson
    AppManager& app = t.start();
    // Turning away from hiragana is what makes its place kept. The check on the next line makes
    // sure there is something for the reset to forget.
    QVERIFY(app.chooseScript(KanaSet::Hangul));
    QVERIFY(t.settings().savedPosition(KanaSet::Hiragana).has_value());
    // The row picks the reset, and the checks that follow are the same for both: the course is on
    // Hangul and no hiragana place remains.
    full ? app.ResetUserdata() : app.ResetProgress();
    QCOMPARE(int(app.userdata().kanaSet), int(KanaSet::Hangul));
    QVERIFY(!t.settings().savedPosition(KanaSet::Hiragana).has_value());
    // The file too: a new run must not bring the old place back.
    AppManager& again = t.start();
    // The reset put the course back at its intro, so this run passes it before the script is
    // chosen.
    again.AppIntroComplete();
    QVERIFY(again.chooseScript(KanaSet::Hiragana));
    // A place left in the file would bring hiragana back at lesson 1, where the record began.
    // Lesson 0 at its intro shows a fresh start.
    QCOMPARE(again.LessonIndex(), 0);
    QCOMPARE(int(again.userdata().appPhase), int(AppPhase::LessonIntro));
}

// The menu's character lists: the script followed up to the bookmark, a script left behind up to
// the place kept for the return, a script never followed not at all. Fixture lessons: Hangul
// [ㄱ ㄴ] [ㅏ ㅇ ㅣ] [ㄱ], Hiragana [あ い] [う か], Katakana [ア カ].
void TstAppManager::menuListsEachScriptUpToWhereItWasLeft_data() {
    QTest::addColumn<int>("kanaSet");
    QTest::addColumn<int>("phase");
    QTest::addColumn<int>("lesson");
    QTest::addColumn<int>("character");
    QTest::addColumn<QList<int>>("choices"); // scripts chosen one after another
    QTest::addColumn<bool>("debug");
    QTest::addColumn<QStringList>("lists"); // Hiragana, Katakana, Hangul
    // The letter at the bookmark is not listed yet. At lesson 1, character 1 the list takes あ い
    // from lesson 0 and う from lesson 1, and か is still missing.
    QTest::newRow("following hiragana from the start")
        << 0 << 2 << 1 << 1 << QList<int>{} << false << QStringList{"あいう", "", ""};
    // Hangul stops before ㅣ, the letter it was left at. Hiragana, just chosen, is at its first
    // intro and has nothing to list.
    QTest::newRow("Hangul left in a lesson, for hiragana")
        << 2 << 2 << 1 << 2 << QList<int>{0} << false << QStringList{"", "", "ㄱㄴㅏㅇ"};
    // At an outro the lesson is finished, so its last letter ㅣ is listed too. Katakana is left at
    // カ and lists ア.
    QTest::newRow("Hangul left at an outro, then katakana left at its second letter")
        << 2 << 3 << 1 << 2 << QList<int>{1, 0} << false << QStringList{"", "ア", "ㄱㄴㅏㅇㅣ"};
    QTest::newRow("back to Hangul, hiragana kept")
        << 0 << 2 << 1 << 1 << QList<int>{2} << false << QStringList{"あいう", "", ""};
    // Debug mode goes past every bookmark, so ㄱ shows twice for Hangul: it is taught in lessons 0
    // and 2.
    QTest::newRow("debug mode lists every lesson of every script")
        << 0 << 2 << 0 << 0 << QList<int>{} << true
        << QStringList{"あいうか", "アカ", "ㄱㄴㅏㅇㅣㄱ"};
}

void TstAppManager::menuListsEachScriptUpToWhereItWasLeft() {
    QFETCH(int, kanaSet);
    QFETCH(int, phase);
    QFETCH(int, lesson);
    QFETCH(int, character);
    QFETCH(QList<int>, choices);
    QFETCH(bool, debug);
    QFETCH(QStringList, lists);
    TestApp t;
    t.writeUserFile(record(phase, lesson, character, 0, kanaSet));
    AppManager& app = t.start();
    app.setDebugMode(debug);
    // The numbers are KanaSet values: 0 Hiragana, 1 Katakana, 2 Hangul. Katakana alone is also
    // moved on by a letter, as a script left at its first intro would list nothing.
    for (int k : choices) {
        QVERIFY(app.chooseScript(KanaSet(k)));
        if (k == 1) { // a little way into katakana before turning away again
            app.LessonIntroComplete();
            app.CharacterComplete();
        }
    }
    QStringList got;
    // The order must match the lists column: Hiragana, Katakana, Hangul.
    for (KanaSet k : {KanaSet::Hiragana, KanaSet::Katakana, KanaSet::Hangul}) {
        QString s;
        for (const CharMenuBtnData& d : app.GetCharMenuButtonData(app.lessonsOf(k), k)) {
            QCOMPARE(d.KanaSet, k);
            s += d.Kana;
        }
        got << s;
    }
    QCOMPARE(got, lists);
}

// The course's script fills its own practice list, Current and Previous; the other scripts'
// lists stay empty. Fixture Hiragana lessons: [あ い] [う か]; Katakana: [ア カ].
void TstAppManager::practiceListsFollowTheScriptOfTheCourse_data() {
    QTest::addColumn<int>("kanaSet");
    QTest::addColumn<int>("phase");
    QTest::addColumn<int>("lesson");
    QTest::addColumn<int>("character");
    // Current, Previous, Hiragana, Katakana, Hangul, Both, Words (the fixture has no word to write)
    QTest::addColumn<QStringList>("lists");
    QTest::addColumn<QString>("allCharacters");
    // At か, Current holds only the letters of this lesson already passed, う. Previous holds the
    // lesson before, and the script's own list joins the two.
    QTest::newRow("hiragana, in lesson 2 at か")
        << 0 << 2 << 1 << 1 << QStringList{"う", "あい", "あいう", "", "", "", ""} << "あいう";
    // At the course end the last lesson counts as finished, so か joins Current, while Previous
    // keeps to the lesson before.
    QTest::newRow("hiragana course end")
        << 0 << 8 << 1 << 1 << QStringList{"うか", "あい", "あいうか", "", "", "", ""} << "あいうか";
    // Lesson 0 has no lesson before it, so Previous is empty even though the whole lesson is
    // listed.
    QTest::newRow("katakana lesson outro")
        << 1 << 3 << 0 << 1 << QStringList{"アカ", "", "", "アカ", "", "", ""} << "アカ";
    QTest::newRow("hangul, as before")
        << 2 << 2 << 1 << 1 << QStringList{"ㅏ", "ㄱㄴ", "", "", "ㄱㄴㅏ", "", ""} << "ㄱㄴㅏ";
}

void TstAppManager::practiceListsFollowTheScriptOfTheCourse() {
    QFETCH(int, kanaSet);
    QFETCH(int, phase);
    QFETCH(int, lesson);
    QFETCH(int, character);
    QFETCH(QStringList, lists);
    QFETCH(QString, allCharacters);
    TestApp t;
    t.writeUserFile(record(phase, lesson, character, 0, kanaSet));
    AppManager& app = t.start();
    // Joins the letters of a list in order, so one comparison covers its content, its order and
    // any duplicates.
    auto kana = [](const PracticeQuestionList& l) {
        QString s;
        for (const auto& q : l)
            s += q->characterData->kana;
        return s;
    };
    // The lists are compared by position, so a change in the order of the practice buttons fails
    // every row.
    QStringList got;
    for (const PracButtonData& d : app.GetPracMenuButtonData())
        got << kana(d.Questions);
    QCOMPARE(got, lists);
    // The questions reach the practice scene through the settings and are read back from there.
    // They cover the script from its first lesson, as its own practice list does.
    app.PracticeAllCharacters(); // the course end's practice button
    QCOMPARE(t.scene(), QStringLiteral("Practice"));
    QCOMPARE(kana(t.settings().PracticeQuestions()), allCharacters);
}

void TstAppManager::debugJumpMovesTheCourseWithoutSaving() {
    TestApp t;
    t.writeUserFile(record(0, 0, 0));
    AppManager& app = t.start();
    app.setDebugMode(true);
    const QByteArray before = t.readUserFile();
    // In debug mode the same call moves the course itself instead of opening a review: the phase
    // goes from 0 to 2 and the script from Hangul to Katakana. Only memory changes; the file keeps
    // the old position.
    app.GotoLesson({{}, {}, KanaSet::Katakana, 0, 1});
    QVERIFY(!app.IsReviewing());
    QCOMPARE(int(app.userdata().appPhase), 2);
    QCOMPARE(app.CurCharacter()->kana, QStringLiteral("カ"));
    QCOMPARE(t.readUserFile(), before);
}

void TstAppManager::practiceEntryHandsOverTheQuestions() {
    TestApp t;
    t.writeUserFile(record(1, 1, 0));
    AppManager& app = t.start();
    const QByteArray before = t.readUserFile();
    auto q = std::make_shared<PracticeQuestion>();
    // ㄱ belongs to lesson 0 while the bookmark is at the intro of lesson 1, so the two positions
    // can be told apart below.
    q->characterData = app.lessonsOf(KanaSet::Hangul)[0]->characters[0];
    app.OnClickPracticeButton({q});
    QVERIFY(app.IsReviewing());
    QCOMPARE(t.scene(), QStringLiteral("Practice"));
    QCOMPARE(t.settings().PracticeQuestions().size(), 1);
    QCOMPARE(t.settings().PracticeQuestions()[0].get(),
             q.get());              // shared, not copied
    QCOMPARE(app.LessonIndex(), 0); // the review position itself is not moved
    QCOMPARE(t.readUserFile(), before);
    // The practice left the bookmark in place, so the way back leads to the intro it was opened
    // from.
    app.ReturnToBookmark();
    QCOMPARE(t.scene(), QStringLiteral("LessonIntro"));
}

// Persisted position, then the character buttons of Hangul (kana joined) and the Current,
// Previous and Hangul practice lists. Fixture Hangul lessons: [ㄱ ㄴ] [ㅏ ㅇ ㅣ] [ㄱ].
void TstAppManager::menuData_data() {
    QTest::addColumn<int>("phase");
    QTest::addColumn<int>("lesson");
    QTest::addColumn<int>("character");
    QTest::addColumn<bool>("debug");
    QTest::addColumn<QString>("buttons");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QString>("hangul");
    QTest::newRow("course intro lists nothing") << 0 << 0 << 0 << false << ""
                                                << ""
                                                << ""
                                                << "";
    // The course intro wins over debug mode: with no lesson begun, even the full lists stay empty.
    // The check on the Hiragana list in menuData allows for this row.
    QTest::newRow("course intro, debug mode too") << 0 << 0 << 0 << true << ""
                                                  << ""
                                                  << ""
                                                  << "";
    QTest::newRow("first lesson intro") << 1 << 0 << 0 << false << ""
                                        << ""
                                        << ""
                                        << "";
    // Lesson 0 is complete and lesson 1 counts up to the bookmark: ㄱ ㄴ, then ㅏ ㅇ, without ㅣ, the
    // letter being learnt.
    QTest::newRow("in lesson 1 at character 2") << 2 << 1 << 2 << false << "ㄱㄴㅏㅇ"
                                                << "ㅏㅇ"
                                                << "ㄱㄴ"
                                                << "ㄱㄴㅏㅇ";
    QTest::newRow("lesson 1 outro lists it whole") << 3 << 1 << 2 << false << "ㄱㄴㅏㅇㅣ"
                                                   << "ㅏㅇㅣ"
                                                   << "ㄱㄴ"
                                                   << "ㄱㄴㅏㅇㅣ";
    // Debug mode widens the character buttons alone. The practice lists still stop at the
    // bookmark, lesson 0 at character 1, and so hold just ㄱ.
    QTest::newRow("debug mode lists every lesson") << 2 << 0 << 1 << true << "ㄱㄴㅏㅇㅣㄱ"
                                                   << "ㄱ"
                                                   << ""
                                                   << "ㄱ";
}

void TstAppManager::menuData() {
    QFETCH(int, phase);
    QFETCH(int, lesson);
    QFETCH(int, character);
    QFETCH(bool, debug);
    QFETCH(QString, buttons);
    QFETCH(QString, current);
    QFETCH(QString, previous);
    QFETCH(QString, hangul);
    TestApp t;
    t.writeUserFile(record(phase, lesson, character));
    AppManager& app = t.start();
    app.setDebugMode(debug);
    // Set before the lists are built, since the second button is expected to carry this XP.
    app.SetCharExp("ㄴ", 7);
    QString got;
    const auto data = app.GetCharMenuButtonData(app.lessonsOf(KanaSet::Hangul), KanaSet::Hangul);
    for (const CharMenuBtnData& d : data)
        got += d.Kana;
    QCOMPARE(got, buttons);
    // Rows with an empty list have no second button. In the others it is ㄴ, at lesson 0, character
    // 1, whatever the bookmark.
    if (data.size() > 1) {
        QCOMPARE(data[1].Romaji, QStringLiteral("n"));
        QCOMPARE(data[1].Exp, 7);
        QCOMPARE(data[1].LessonIndex, 0);
        QCOMPARE(data[1].CharacterIndex, 1);
        QCOMPARE(data[1].GesturePattern->id, std::string("hangul_n"));
    }
    // The kana scripts are listed only in debug mode while the course is on Hangul.
    QCOMPARE(
        app.GetCharMenuButtonData(app.lessonsOf(KanaSet::Hiragana), KanaSet::Hiragana).isEmpty(),
        !debug || phase == 0);
    auto kana = [](const PracticeQuestionList& l) {
        QString s;
        for (const auto& q : l)
            s += q->characterData->kana;
        return s;
    };
    const auto prac = app.GetPracMenuButtonData();
    // The indices below rely on a fixed order: Current, Previous, Hiragana, Katakana, Hangul,
    // Both, Words.
    QCOMPARE(prac.size(), 7);
    QCOMPARE(int(prac[0].Mode), int(PracticeMode::Current));
    QCOMPARE(int(prac[6].Mode), int(PracticeMode::Words));
    QCOMPARE(kana(prac[0].Questions), current);
    QCOMPARE(kana(prac[1].Questions), previous);
    QCOMPARE(kana(prac[4].Questions), hangul);
    // The fixture's one example word needs a letter it never teaches: no word to write.
    QVERIFY(prac[2].Questions.isEmpty() && prac[3].Questions.isEmpty() &&
            prac[5].Questions.isEmpty() && prac[6].Questions.isEmpty());
    if (!current.isEmpty()) // separate question objects for the same characters
        QVERIFY(prac[0].Questions[0].get() != prac[4].Questions.last().get());
}

void TstAppManager::practiceFromTheCourseScreens() {
    TestApp t;
    // The outro of Hangul lesson 1: its three letters count as learnt, along with the two of
    // lesson 0.
    t.writeUserFile(record(3, 1, 2));
    AppManager& app = t.start();
    app.PracticeCurrentLesson();
    QCOMPARE(t.scene(), QStringLiteral("Practice"));
    QCOMPARE(t.settings().PracticeQuestions().size(), 3);
    app.ReturnToBookmark();
    QCOMPARE(t.scene(), QStringLiteral("LessonOutro"));
    app.PracticeAllCharacters();
    // Two letters from lesson 0 and three from lesson 1 make 5; the earlier call took the 3 of the
    // current lesson.
    QCOMPARE(t.settings().PracticeQuestions().size(), 5);
    QVERIFY(app.IsReviewing());
}

void TstAppManager::outOfRangePositionsAreLogged() {
    // A saved position is fitted to the course at start; a review position is taken as given.
    TestApp t;
    t.writeUserFile(record(2, 1, 0));
    AppManager& app = t.start();
    LogCapture log;
    const LessonData* before = app.CurLesson();
    // Hangul has lessons 0 to 2, so 7 finds nothing. The message names the index, and the loaded
    // lesson and the scene stay as they were.
    app.GotoLesson(CharMenuBtnData{"?", "?", KanaSet::Hangul, 7, 0, 0, nullptr});
    QVERIFY(log.has("LessonData not found: 7"));
    QCOMPARE(app.CurLesson(), before); // the previous lesson is kept
    QCOMPARE(t.scene(), QStringLiteral("Lesson"));

    // Emptied so that only the next call can supply the line looked for.
    log.clear();
    // Here the lesson exists and only the letter does not: lesson 0 has characters 0 and 1. The
    // lesson is therefore loaded, and the message gives the lesson with the character index in
    // brackets.
    app.GotoLesson(CharMenuBtnData{"?", "?", KanaSet::Hangul, 0, 5, 0, nullptr});
    QVERIFY(log.has("lesson stage not found: 0[5]"));
    QCOMPARE(app.CurLesson()->assetPath, QStringLiteral("Lessons/Hangul/01-corners"));
    QVERIFY(!app.LoadCharacter());
}

void TstAppManager::lookups() {
    TestApp t;
    AppManager& app = t.start();
    // Letters are found by id in any script, whichever one the course is on; an unknown id gives
    // null.
    QCOMPARE(app.GetCharacter("hangul_ng")->kana, QStringLiteral("ㅇ"));
    QCOMPARE(app.GetCharacter("hiragana_ka")->kana, QStringLiteral("か"));
    QVERIFY(!app.GetCharacter("nothing"));
    // Both lookups give the first hiragana letter, although the Hangul lessons begin with ㄱ.
    QCOMPARE(app.GetFirstChar(), QStringLiteral("あ"));
    QCOMPARE(app.GetFirstCharWithPrims(), QStringLiteral("あ"));
    // One object per asset: ㄱ in lessons 0 and 2 is the same record.
    QCOMPARE(app.lessonsOf(KanaSet::Hangul)[0]->characters[0],
             app.lessonsOf(KanaSet::Hangul)[2]->characters[0]);
    // These are pointer comparisons: the first primitive of ㄱ must point back to the very object
    // in the lesson, not to an equal copy.
    QCOMPARE(app.lessonsOf(KanaSet::Hangul)[0]->characters[0]->primitives[0]->debutChar,
             app.lessonsOf(KanaSet::Hangul)[0]->characters[0]);
}

void TstAppManager::partOfSpeechColours_data() {
    QTest::addColumn<int>("pos");
    QTest::addColumn<QString>("hex");
    QTest::newRow("vowel") << 0 << "#29abe2";
    QTest::newRow("composite vowel") << 1 << "#93278f";
    QTest::newRow("consonant") << 2 << "#ff07cb";
    QTest::newRow("double consonant") << 3 << "#ed1e83";
    // One row just past each end of the range 0 to 3; both must give black instead of reading
    // outside the known colours.
    QTest::newRow("above the range") << 4 << "#000000";
    QTest::newRow("negative") << -1 << "#000000";
}

void TstAppManager::partOfSpeechColours() {
    QFETCH(int, pos);
    QFETCH(QString, hex);
    const QColor c = AppManager::GetColorFromPartOfSpeech(pos);
    // name() gives only red, green and blue, so the opacity needs a check of its own.
    QCOMPARE(c.name(), hex);
    QCOMPARE(c.alphaF(), 1.0f);
}

void TstAppManager::getLoc_data() {
    QTest::addColumn<int>("loc");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("text");
    QTest::newRow("present") << 3 << "BTN_NEXT"
                             << "Suivant";
    // An entry that exists but is empty in the chosen language takes the English text.
    QTest::newRow("empty Italian falls back to English") << 1 << "HELLO"
                                                         << "Hello";
    // English has nothing further to fall back to. The tag exists, so the result is empty and does
    // not become the tag with a question mark.
    QTest::newRow("empty English stays empty") << 0 << "ONLY_OTHERS"
                                               << "";
    QTest::newRow("missing tag, English") << 0 << "NO_SUCH_TAG"
                                          << "NO_SUCH_TAG?";
    QTest::newRow("missing tag, Spanish") << 4 << "NO_SUCH_TAG"
                                          << "NO_SUCH_TAG?";
    QTest::newRow("placeholders are left to the caller") << 2 << "LES_INTRO_TITLE"
                                                         << "Lição <NUM>";
    // Without the question mark, unlike a missing tag, so the two cases can be told apart on
    // screen.
    QTest::newRow("language out of range gives the tag") << 9 << "BTN_NEXT"
                                                         << "BTN_NEXT";
}

void TstAppManager::getLoc() {
    QFETCH(int, loc);
    QFETCH(QString, tag);
    QFETCH(QString, text);
    TestApp t;
    AppManager& app = t.start();
    app.OnChangedLanguage(loc);
    QCOMPARE(app.GetLoc(tag), text);
}

void TstAppManager::missingTableFallsBackToTags() {
    // The folder does not exist, so there is neither a text table nor a lesson. The app must still
    // start and open its intro, with tags in place of texts.
    TestApp t(QStringLiteral(SSEUGI_TEST_DATA "/no-such-course"));
    AppManager& app = t.start();
    QCOMPARE(app.GetLoc("BTN_NEXT"), QStringLiteral("BTN_NEXT?"));
    QCOMPARE(app.LessonCount(), 0);
    QCOMPARE(t.scene(), QStringLiteral("AppIntro"));
}

void TstAppManager::languageChangeSavesAndRelabelsEveryTaggedLabel() {
    TestApp t;
    AppManager& app = t.start();
    // Declared after the TestApp, so they are destroyed before it and never outlive the
    // localisation they point to.
    LocalisedText shown, hidden;
    shown.setLocalisation(&t.context->localisation());
    hidden.setLocalisation(&t.context->localisation());
    shown.setTextTag("BTN_NEXT");
    hidden.setTextTag("BTN_BACK"); // a label on a hidden panel is still relabelled
    // The language has not been changed yet, so the label starts in English; the later check then
    // proves a real change.
    QCOMPARE(hidden.text(), QStringLiteral("Back"));
    LogCapture log;
    // The labels are not touched again after this call, so their new texts can only come from the
    // language change itself.
    app.OnChangedLanguage(1);
    QCOMPARE(shown.text(), QStringLiteral("Avanti"));
    QCOMPARE(hidden.text(), QStringLiteral("Indietro"));
    QCOMPARE(saved(t).value("locIndex").toInt(), 1);
    QVERIFY(log.has("saved userdata"));
}

void TstAppManager::bookmarkOnMenu() {
    TestApp t;
    t.writeUserFile(record(1, 0, 0));
    AppManager& app = t.start();
    // The course's own screen is open, so there is nothing to return to. The bookmark is offered
    // once another screen or a review covers it.
    QVERIFY(!app.ShouldShowBookmarkOnMenu());
    app.OnClickAboutButton();
    QVERIFY(app.ShouldShowBookmarkOnMenu());
    app.OnClickSettingsButton();
    QVERIFY(app.ShouldShowBookmarkOnMenu());
    app.ReturnToBookmark();
    QVERIFY(!app.ShouldShowBookmarkOnMenu());
    // The review goes to the very letter the bookmark stands on, lesson 0, character 0, and still
    // counts as being away from the course.
    app.GotoLesson({{}, {}, KanaSet::Hangul, 0, 0});
    QVERIFY(app.ShouldShowBookmarkOnMenu());
}

void TstAppManager::contactAndQuestionsOpenTheirScreens_data() {
    QTest::addColumn<bool>("contact");
    QTest::addColumn<QString>("scene");
    QTest::newRow("contact") << true << "Contact";
    QTest::newRow("questions and answers") << false << "FAQ";
}

// Both stay in the app, whatever the device can open: no link, no dialog.
void TstAppManager::contactAndQuestionsOpenTheirScreens() {
    QFETCH(bool, contact);
    QFETCH(QString, scene);
    TestApp t;
    AppManager& app = t.start();
    // Has to follow start(), because it sets the opener on the controller that start() creates.
    t.recordLinks();
    if (contact)
        app.OnClickContactButton();
    else
        app.OnClickFAQButton();
    QCOMPARE(t.scene(), scene);
    QVERIFY(t.openedLinks.isEmpty());
    // An empty overlay means that no dialog was opened on top of the scene.
    QCOMPARE(app.overlay()->children().size(), 0);
    QVERIFY(app.ShouldShowBookmarkOnMenu());
}

void TstAppManager::linksOnlyLeaveForWebAndMail() {
    TestApp t;
    AppManager& app = t.start();
    t.recordLinks();
    app.OpenLink(QUrl("https://example.org/faq"));
    // Placed between two allowed links, so the comparison also shows that a refused one does not
    // stop those after it.
    app.OpenLink(QUrl("file:///etc/passwd"));
    app.OpenLink(QUrl("mailto:help@example.org"));
    // The extra parentheses keep the commas of the list from being read as further macro
    // arguments.
    QCOMPARE(t.openedLinks,
             (QList<QUrl>{QUrl("https://example.org/faq"), QUrl("mailto:help@example.org")}));
}

// Runs on a core application without a GUI, so these tests check the controller, the settings and
// the active scene's name rather than anything drawn.
QTEST_GUILESS_MAIN(TstAppManager)
#include "tst_appmanager.moc"
