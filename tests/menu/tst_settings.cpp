// The settings screen's script chooser: which course the learner follows, where choosing a script
// puts the bookmark, what is kept for the return, and what the chooser shows afterwards.
#include "TestSupport.h"

#include "core/GlobalSettings.h"
#include "menu/SettingsManager.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace sseugi;
using namespace sseugi::test;

namespace {
QByteArray record(int kanaSet, int phase, int lesson, int character) {
    return QStringLiteral(R"({"$type": "Userdata", "version": "%1", "lessonIndex": %2,
        "characterIndex": %3, "appPhase": %4, "kanaSet": %5, "locIndex": 0,
        "progress": [{"$type": "CharProg", "exp": 70, "kana": "ㄴ", "lessonSecs": 90}]})")
        .arg(SSEUGI_VERSION)
        .arg(lesson)
        .arg(character)
        .arg(phase)
        .arg(kanaSet)
        .toUtf8();
}
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
// "lesson,character,phase" of a record or of a kept position, "-" for none.
QString place(const QJsonObject& o) {
    if (o.isEmpty())
        return QStringLiteral("-");
    return QStringLiteral("%1,%2,%3")
        .arg(o.value("lessonIndex").toInt(-1))
        .arg(o.value("characterIndex").toInt(-1))
        .arg(o.value("appPhase").toInt(-1));
}
} // namespace

class TstSettings : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Clock::useManualTime(); }
    void chooser_data();
    void chooser();
    void damagedKeptPositionsAreSkippedOneByOne_data();
    void damagedKeptPositionsAreSkippedOneByOne();
    void keptPositionsOutsideTheCourseAreFittedWhenRead_data();
    void keptPositionsOutsideTheCourseAreFittedWhenRead();
    void chooserFollowsTheLanguageAndTheKeyboardInTheWindow();
};

// From a record (and perhaps kept positions), the learner picks a chooser entry; then the record's
// script and place, the kept places, the chooser's index and whether anything was saved.
void TstSettings::chooser_data() {
    QTest::addColumn<QString>("content");
    QTest::addColumn<int>("kanaSet");
    QTest::addColumn<QString>("from"); // lesson,character,phase of the record
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("kanaSetAfter");
    QTest::addColumn<QString>("placeAfter");
    QTest::addColumn<QString>("keptHangul");
    QTest::addColumn<QString>("keptHiragana");
    QTest::addColumn<int>("shown");
    const QString course = QStringLiteral(SSEUGI_TEST_DATA "/course");
    const QString gaps = QStringLiteral(SSEUGI_TEST_DATA "/gaps");
    QTest::newRow("course intro: only the script changes")
        << course << 2 << "0,0,0" << QByteArray() << 1 << 0 << "0,0,0"
        << "-"
        << "-" << 1;
    QTest::newRow("a script never followed starts at its first lesson's intro")
        << course << 2 << "1,1,2" << QByteArray() << 2 << 1 << "0,0,1"
        << "1,1,2"
        << "-" << 2;
    QTest::newRow("a script followed before resumes where it was left")
        << course << 2 << "2,0,3"
        << QByteArray(
               R"({"scripts": {"Hiragana": {"lessonIndex": 1, "characterIndex": 1, "appPhase": 2}}})")
        << 1 << 0 << "1,1,2"
        << "2,0,3"
        << "1,1,2" << 1;
    QTest::newRow("back to Hangul from a kana course")
        << course << 0 << "0,1,2"
        << QByteArray(
               R"({"scripts": {"Hangul": {"lessonIndex": 2, "characterIndex": 0, "appPhase": 8}}})")
        << 0 << 2 << "2,0,8"
        << "2,0,8"
        << "0,1,2" << 0;
    // A course shortened by an update: the kept lesson 9 is past the end of the two lessons. The
    // kept place is fitted when it is read, as the record's own is.
    QTest::newRow("a kept place past the course's end lands on its last lesson's outro")
        << course << 2 << "0,0,1"
        << QByteArray(
               R"({"scripts": {"Hiragana": {"lessonIndex": 9, "characterIndex": 0, "appPhase": 2}}})")
        << 1 << 0 << "1,1,3"
        << "0,0,1"
        << "1,1,3" << 1;
    QTest::newRow("the script followed is not chosen again")
        << course << 2 << "1,1,2" << QByteArray() << 0 << 2 << "1,1,2"
        << "-"
        << "-" << 0;
    QTest::newRow("a script without lessons is refused")
        << gaps << 2 << "0,0,2" << QByteArray() << 1 << 2 << "0,0,2"
        << "-"
        << "-" << 0;
    QTest::newRow("a choice outside the chooser is ignored")
        << course << 2 << "1,1,2" << QByteArray() << 3 << 2 << "1,1,2"
        << "-"
        << "-" << 0;
}

void TstSettings::chooser() {
    QFETCH(QString, content);
    QFETCH(int, kanaSet);
    QFETCH(QString, from);
    QFETCH(QByteArray, settings);
    QFETCH(int, choice);
    QFETCH(int, kanaSetAfter);
    QFETCH(QString, placeAfter);
    QFETCH(QString, keptHangul);
    QFETCH(QString, keptHiragana);
    QFETCH(int, shown);
    TestApp t(content);
    const QStringList p = from.split(',');
    t.writeUserFile(record(kanaSet, p[2].toInt(), p[0].toInt(), p[1].toInt()));
    const QString settingsFile = t.dataDir() + QStringLiteral("/settings.json");
    if (!settings.isEmpty())
        writeFile(settingsFile, settings);
    AppManager& app = t.start();
    const QByteArray before = t.readUserFile();

    SettingsManager ctrl;
    ctrl.init(t.services());
    ctrl.componentComplete();
    QCOMPARE(ctrl.scriptDropdown(), SettingsManager::choiceOfScript(KanaSet(kanaSet)));
    QSignalSpy shownChanged(&ctrl, &SettingsManager::scriptDropdownChanged);
    ctrl.OnValueChangedScriptDropdown(choice);

    const QJsonObject saved = QJsonDocument::fromJson(t.readUserFile()).object();
    QCOMPARE(saved.value("kanaSet").toInt(), kanaSetAfter);
    QCOMPARE(place(saved), placeAfter);
    QCOMPARE(int(app.KanaSet()), kanaSetAfter);
    const bool changed = kanaSetAfter != kanaSet;
    QCOMPARE(t.readUserFile() == before, !changed);
    // The XP and time of every character are the record's and stay as they were.
    QCOMPARE(app.GetCharExp("ㄴ"), 70);
    QCOMPARE(app.GetCharLessonSecs("ㄴ"), 90);
    const QJsonObject kept = saved.value("settings").toObject().value("scripts").toObject();
    QCOMPARE(place(kept.value("Hangul").toObject()), keptHangul);
    QCOMPARE(place(kept.value("Hiragana").toObject()), keptHiragana);
    QCOMPARE(ctrl.scriptDropdown(), shown);
    QCOMPARE(SettingsManager::scriptOfChoice(ctrl.scriptDropdown()), app.userdata().kanaSet);
    if (choice >= 0 && choice <= 2 && choice != SettingsManager::choiceOfScript(KanaSet(kanaSet)))
        QCOMPARE(shownChanged.count(), 1); // a refused choice is shown undone
    // The lesson of the new place is the one screens read, before any scene is loaded.
    if (changed && saved.value("appPhase").toInt() != 0) {
        QVERIFY(app.CurLesson());
        QCOMPARE(app.CurLesson(), app.lessonsOf(KanaSet(kanaSetAfter))[app.LessonIndex()]);
    }
}

// Every row starts from Hangul at "1,1,2" and then picks Hiragana. "0,0,1" is the ordinary fresh
// start, so it shows that the kept entry was dropped as a whole.
void TstSettings::damagedKeptPositionsAreSkippedOneByOne_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("placeAfter");
    QTest::newRow("not JSON") << QByteArray("{\"scripts\": ") << "0,0,1";
    // A negative index voids the entry, whereas one that is too high is pulled back to the
    // course's end, as the rows of chooser() show.
    QTest::newRow("negative lesson")
        << QByteArray(
               R"({"scripts": {"Hiragana": {"lessonIndex": -1, "characterIndex": 0, "appPhase": 2}}})")
        << "0,0,1";
    // The valid lesson 1 is dropped along with the bad character; a half-usable entry isn't
    // patched up.
    QTest::newRow("fractional character")
        << QByteArray(
               R"({"scripts": {"Hiragana": {"lessonIndex": 1, "characterIndex": 0.5, "appPhase": 2}}})")
        << "0,0,1";
    QTest::newRow("the course intro is no place to resume")
        << QByteArray(
               R"({"scripts": {"Hiragana": {"lessonIndex": 1, "characterIndex": 0, "appPhase": 0}}})")
        << "0,0,1";
    // Phases 3 and 8 are accepted elsewhere in these tests, so a plain upper limit wouldn't catch
    // 5.
    QTest::newRow("a phase that does not exist")
        << QByteArray(
               R"({"scripts": {"Hiragana": {"lessonIndex": 1, "characterIndex": 0, "appPhase": 5}}})")
        << "0,0,1";
    QTest::newRow("a damaged entry of another script leaves this one")
        << QByteArray(R"({"scripts": {"Katakana": "here", "Hiragana": {"lessonIndex": 1,
            "characterIndex": 1, "appPhase": 3}}})")
        << "1,1,3";
    QTest::newRow("a folder where the file should be") << QByteArray() << "0,0,1";
}

void TstSettings::damagedKeptPositionsAreSkippedOneByOne() {
    QFETCH(QByteArray, settings);
    QFETCH(QString, placeAfter);
    TestApp t;
    t.writeUserFile(record(2, 2, 1, 1));
    const QString settingsFile = t.dataDir() + QStringLiteral("/settings.json");
    // Empty bytes are the sign for the folder row: a directory takes the file's name, so opening
    // it as a file fails.
    if (settings.isEmpty())
        QVERIFY(QDir().mkpath(settingsFile));
    else
        writeFile(settingsFile, settings);
    // The capture must exist before start(), because the complaint about the settings is expected
    // while they load, before any script is chosen.
    LogCapture log;
    AppManager& app = t.start();
    QVERIFY2(std::any_of(log.lines().begin(), log.lines().end(),
                         [](const QString& l) { return l.startsWith("settings"); }),
             qPrintable(log.lines().join('\n')));
    QVERIFY(app.chooseScript(KanaSet::Hiragana));
    QCOMPARE(place(QJsonDocument::fromJson(t.readUserFile()).object()), placeAfter);
    QCOMPARE(app.GetCharExp("ㄴ"), 70);
}

// A kept position is checked against the course as the record's own is, in the record and in the
// settings file of an earlier version alike: the menu then lists the script's letters up to it.
void TstSettings::keptPositionsOutsideTheCourseAreFittedWhenRead_data() {
    QTest::addColumn<bool>("inRecord"); // false: in the old settings.json
    QTest::addColumn<QString>("kept");  // lesson,character,phase
    QTest::addColumn<QString>("fitted");
    QTest::addColumn<QString>("logged");
    QTest::addColumn<int>("menuRows"); // Hiragana letters the menu lists
    for (bool inRecord : {true, false}) {
        const char* where = inRecord ? "record: " : "old file: ";
        QTest::addRow("%slesson at the int's end", where)
            << inRecord << "2147483647,0,2"
            << "1,1,3"
            << "settings Hiragana lessonIndex 2147483647 is not in the course; opening the last "
               "lesson's outro"
            << 4;
        QTest::addRow("%slesson 50", where)
            << inRecord << "50,0,1"
            << "1,1,3"
            << "settings Hiragana lessonIndex 50 is not in the course; opening the last lesson's "
               "outro"
            << 4;
        QTest::addRow("%scharacter 99", where)
            << inRecord << "1,99,2"
            << "1,0,1"
            << "settings Hiragana characterIndex 99 is not in the course; opening lesson 2's "
               "intro"
            << 2;
        QTest::addRow("%sa place in the course", where) << inRecord << "1,1,2"
                                                        << "1,1,2"
                                                        << "" << 3;
    }
}

void TstSettings::keptPositionsOutsideTheCourseAreFittedWhenRead() {
    QFETCH(bool, inRecord);
    QFETCH(QString, kept);
    QFETCH(QString, fitted);
    QFETCH(QString, logged);
    QFETCH(int, menuRows);
    const QStringList k = kept.split(',');
    const QString position =
        QStringLiteral(R"({"Hiragana": {"lessonIndex": %1, "characterIndex": %2, "appPhase": %3}})")
            .arg(k[0], k[1], k[2]);
    TestApp t;
    QByteArray rec = record(2, 2, 1, 1);
    if (inRecord) {
        rec.chop(1);
        rec += QStringLiteral(R"(, "recordVersion": 2, "settings": {"scripts": %1}})")
                   .arg(position)
                   .toUtf8();
    } else {
        writeFile(t.dataDir() + QStringLiteral("/settings.json"),
                  QStringLiteral(R"({"scripts": %1})").arg(position).toUtf8());
    }
    t.writeUserFile(rec);
    LogCapture log;
    AppManager& app = t.start();
    const QStringList lines = log.lines().filter(QRegularExpression("^settings Hiragana"));
    QCOMPARE(lines, logged.isEmpty() ? QStringList{} : QStringList{logged});
    const QJsonObject saved = QJsonDocument::fromJson(t.readUserFile()).object();
    QCOMPARE(place(saved.value("settings")
                       .toObject()
                       .value("scripts")
                       .toObject()
                       .value("Hiragana")
                       .toObject()),
             fitted);
    QCOMPARE(
        int(app.GetCharMenuButtonData(app.lessonsOf(KanaSet::Hiragana), KanaSet::Hiragana).size()),
        menuRows);
}

// The real settings screen: the chooser is named for screen readers in the learner's language,
// lists the scripts in its order and, picked with the keyboard, moves the course.
void TstSettings::chooserFollowsTheLanguageAndTheKeyboardInTheWindow() {
    TestApp t;
    t.writeUserFile(record(2, 2, 1, 1));
    AppWindow w;
    w.saveOnFailure("settings-chooser");
    QVERIFY(w.exposed());
    w.app->OnClickSettingsButton();
    // The screen may appear only after events have been processed, so the item is polled for
    // rather than looked up once.
    QTRY_VERIFY(w.item("scriptDropdown"));
    QQuickItem* chooser = w.item("scriptDropdown");
    QCOMPARE(chooser->property("currentIndex").toInt(), 0);
    QCOMPARE(chooser->property("count").toInt(), 3);
    // The fixture's table has none of these tags: the lookup shows each tag with its mark.
    QCOMPARE(chooser->property("displayText").toString(), QStringLiteral("MENU_HANGUL?"));
    // Key events sent to the window go to the item with active focus; without this the arrow keys
    // wouldn't reach the chooser.
    chooser->forceActiveFocus();
    QVERIFY(chooser->hasActiveFocus());
    QTest::keyClick(w.window, Qt::Key_Down); // a closed combo box steps to the next entry
    QTRY_COMPARE(int(w.app->userdata().kanaSet), int(KanaSet::Hiragana));
    QCOMPARE(chooser->property("currentIndex").toInt(), 1);
    // No Hiragana place was kept, so the course begins at lesson 0 with its intro.
    QCOMPARE(w.app->LessonIndex(), 0);
    QCOMPARE(int(w.app->userdata().appPhase), int(AppPhase::LessonIntro));
    QTest::keyClick(w.window, Qt::Key_Up);
    QTRY_COMPARE(int(w.app->userdata().kanaSet), int(KanaSet::Hangul));
    // Lesson 1, character 1 is the place from the record, kept when Key_Down left Hangul and
    // restored by Key_Up.
    QCOMPARE(w.app->LessonIndex(), 1);
    QCOMPARE(w.app->CharacterIndex(), 1);
}

QTEST_MAIN(TstSettings)
#include "tst_settings.moc"
