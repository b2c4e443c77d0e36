// The learner's record: bookkeeping of XP and time, the file on first run and on later runs,
// unreadable files, version updates and the two resets.
#include "TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace sseugi;
using namespace sseugi::test;

class TstUserdata : public QObject {
    Q_OBJECT

private slots:
    void firstRunCreatesTheFileBeforeTheFirstScene();
    void bookkeeping_data();
    void bookkeeping();
    void totalsCountOnlyTheirScriptAndLesson();
    void fileRoundTripsEveryField();
    void absentProgressIsEmptyAndCreatedByTheFirstWriter();
    void otherVersionIsLoggedAndRewritten();
    void unreadableFileIsMovedAsideAndStartsAfresh_data();
    void unreadableFileIsMovedAsideAndStartsAfresh();
    void resets_data();
    void resets();
    void resetWithoutFileChangesNothing();
};

void TstUserdata::firstRunCreatesTheFileBeforeTheFirstScene() {
    LogCapture log;
    TestApp t;
    QVERIFY(!QFile::exists(t.userFile()));
    t.start();
    QCOMPARE(t.scene(), QStringLiteral("AppIntro"));
    const QJsonObject o = QJsonDocument::fromJson(t.readUserFile()).object();
    QCOMPARE(o.value("$type").toString(), QStringLiteral("Userdata"));
    QCOMPARE(o.value("appPhase").toInt(-1), 0);
    QCOMPARE(o.value("kanaSet").toInt(-1), 2);
    QCOMPARE(o.value("lessonIndex").toInt(-1), 0);
    QCOMPARE(o.value("characterIndex").toInt(-1), 0);
    QCOMPARE(o.value("locIndex").toInt(-1), 0);
    QVERIFY(o.value("progress").isArray());
    QCOMPARE(o.value("progress").toArray().size(), 0);
    QCOMPARE(o.value("version").toString(), QStringLiteral(SSEUGI_VERSION));
    QVERIFY(log.lines().filter(QRegularExpression("^system language: ")).size() == 1);
    // The new record is saved before "created new userdata" is logged, and no lesson is loaded.
    QCOMPARE(log.lines().indexOf("saved userdata") + 1,
             log.lines().indexOf("created new userdata"));
    QVERIFY(!t.app->CurLesson());
}

// Each row: a list of operations "exp KANA N" / "secs KANA N", then the expected exp and
// lessonSecs of kana "ㄱ" and the number of progress entries.
void TstUserdata::bookkeeping_data() {
    QTest::addColumn<QStringList>("ops");
    QTest::addColumn<int>("exp");
    QTest::addColumn<int>("secs");
    QTest::addColumn<int>("entries");
    QTest::newRow("exp adds up") << QStringList{"exp ㄱ 5", "exp ㄱ 5"} << 10 << 0 << 1;
    QTest::newRow("secs replace") << QStringList{"secs ㄱ 30", "secs ㄱ 20"} << 0 << 20 << 1;
    QTest::newRow("both on one entry") << QStringList{"secs ㄱ 7", "exp ㄱ 3"} << 3 << 7 << 1;
    QTest::newRow("other kana apart")
        << QStringList{"exp ㄴ 4", "exp ㄱ 1", "secs ㄴ 9"} << 1 << 0 << 2;
    QTest::newRow("untouched is zero") << QStringList{} << 0 << 0 << 0;
    QTest::newRow("kana is case sensitive") << QStringList{"exp a 2", "exp A 3"} << 0 << 0 << 2;
}

void TstUserdata::bookkeeping() {
    QFETCH(QStringList, ops);
    QFETCH(int, exp);
    QFETCH(int, secs);
    QFETCH(int, entries);
    TestApp t;
    AppManager& app = t.start();
    LogCapture log;
    for (const QString& op : ops) {
        const QStringList p = op.split(' ');
        if (p[0] == "exp")
            app.SetCharExp(p[1], p[2].toInt());
        else
            app.SetCharLessonSecs(p[1], p[2].toInt());
    }
    QCOMPARE(log.lines().count("saved userdata"), ops.size()); // every write is saved at once
    QCOMPARE(app.GetCharExp("ㄱ"), exp);
    QCOMPARE(app.GetCharLessonSecs("ㄱ"), secs);
    QCOMPARE(int(app.userdata().progress->size()), entries); // reading created nothing
    const QJsonArray onDisk =
        QJsonDocument::fromJson(t.readUserFile()).object().value("progress").toArray();
    QCOMPARE(int(onDisk.size()), entries);
}

void TstUserdata::totalsCountOnlyTheirScriptAndLesson() {
    TestApp t;
    AppManager& app = t.start();
    app.SetCharExp("ㄱ", 10);   // Hangul lessons 0 and 2
    app.SetCharExp("ㅏ", 5);    // Hangul lesson 1
    app.SetCharExp("あ", 100);  // Hiragana
    app.SetCharExp("zz", 1000); // no character
    app.SetCharLessonSecs("ㄱ", 60);
    app.SetCharLessonSecs("ㄴ", 30);
    app.SetCharLessonSecs("ㅣ", 7);
    // ㄱ is taught twice in the fixture, so it counts twice in the script's sum.
    QCOMPARE(app.GetKanaSetExp(KanaSet::Hangul), 25);
    QCOMPARE(app.GetKanaSetExp(KanaSet::Hiragana), 100);
    QCOMPARE(app.GetKanaSetExp(KanaSet::Katakana), 0);
    QCOMPARE(app.GetTotalLessonSecs(KanaSet::Hangul, 0), 90);
    QCOMPARE(app.GetTotalLessonSecs(KanaSet::Hangul, 1), 7);
    QCOMPARE(app.GetTotalLessonSecs(KanaSet::Hangul), 90 + 7 + 60);
    QCOMPARE(app.GetTotalLessonSecs(KanaSet::Hangul, 9), 0);
}

void TstUserdata::fileRoundTripsEveryField() {
    Userdata u;
    u.version = "9.9";
    u.lessonIndex = 3;
    u.characterIndex = 2;
    u.appPhase = AppPhase::BonusLesson;
    u.kanaSet = KanaSet::Katakana;
    u.progress = QList<CharProg>{{5, "ㄱ", 60}, {0, "ア", 7}};
    u.locIndex = 4;
    QString error;
    const auto back = UserdataFile::deserialize(UserdataFile::serialize(u), &error);
    QVERIFY2(back, qPrintable(error));
    QCOMPARE(back->version, u.version);
    QCOMPARE(back->lessonIndex, 3);
    QCOMPARE(back->characterIndex, 2);
    QCOMPARE(int(back->appPhase), 7);
    QCOMPARE(int(back->kanaSet), 1);
    QCOMPARE(back->locIndex, 4);
    QCOMPARE(back->progress->size(), 2);
    QCOMPARE(back->progress->at(1).kana, QStringLiteral("ア"));
    QCOMPARE(back->progress->at(0).lessonSecs, 60);
}

void TstUserdata::absentProgressIsEmptyAndCreatedByTheFirstWriter() {
    TestApp t;
    t.writeUserFile(
        QStringLiteral(R"({"$type": "Userdata", "version": "%1", "appPhase": 1, "kanaSet": 2})")
            .arg(SSEUGI_VERSION)
            .toUtf8());
    AppManager& app = t.start();
    QVERIFY(!app.userdata().progress);
    QCOMPARE(app.GetCharExp("ㄱ"), 0);
    QCOMPARE(app.GetKanaSetExp(KanaSet::Hangul), 0);
    app.SetCharExp("ㄱ", 2);
    QCOMPARE(app.GetCharExp("ㄱ"), 2);
    QCOMPARE(t.scene(), QStringLiteral("LessonIntro"));
}

void TstUserdata::otherVersionIsLoggedAndRewritten() {
    LogCapture log;
    TestApp t;
    t.writeUserFile(
        R"({"$type": "Userdata", "version": "0.0.1", "lessonIndex": 1, "appPhase": 1, "kanaSet": 2,
                       "progress": [{"$type": "CharProg", "exp": 4, "kana": "ㄱ", "lessonSecs": 3}], "locIndex": 3})");
    AppManager& app = t.start();
    QCOMPARE(log.lines().mid(0, 3),
             (QStringList{"loaded userdata",
                          QStringLiteral("updating from version 0.0.1 to %1").arg(SSEUGI_VERSION),
                          "saved userdata"}));
    QCOMPARE(QJsonDocument::fromJson(t.readUserFile()).object().value("version").toString(),
             QStringLiteral(SSEUGI_VERSION));
    QCOMPARE(app.LocIndex(), 3);
    QCOMPARE(app.GetCharExp("ㄱ"), 4);
}

void TstUserdata::unreadableFileIsMovedAsideAndStartsAfresh_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("garbage") << QByteArray("\x00\x01garbage\xff", 11);
    QTest::newRow("truncated") << QByteArray(R"({"$type": "Userdata", "lessonIndex": 2, "prog)");
    QTest::newRow("other record") << QByteArray(R"({"$type": "CharProg", "exp": 1})");
    QTest::newRow("not an object") << QByteArray("[1, 2, 3]");
    QTest::newRow("wrong field type")
        << QByteArray(R"({"$type": "Userdata", "lessonIndex": "two"})");
    QTest::newRow("progress of other records")
        << QByteArray(R"({"$type": "Userdata", "progress": [{"exp": 1}]})");
}

void TstUserdata::unreadableFileIsMovedAsideAndStartsAfresh() {
    QFETCH(QByteArray, bytes);
    LogCapture log;
    TestApp t;
    t.writeUserFile(bytes);
    AppManager& app = t.start();
    QCOMPARE(t.scene(), QStringLiteral("AppIntro"));
    QCOMPARE(app.userdata().lessonIndex, 0);
    QVERIFY(log.has("created new userdata"));
    QVERIFY(log.lines().filter("userdata could not be read").size() == 1);
    const QStringList aside = QDir(t.dataDir()).entryList({"user.dat.unreadable-*"}, QDir::Files);
    QCOMPARE(aside.size(), 1);
    QFile kept(t.dataDir() + "/" + aside[0]);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), bytes); // nothing the learner had is destroyed
    QVERIFY(UserdataFile::deserialize(t.readUserFile(), nullptr));
}

void TstUserdata::resets_data() {
    QTest::addColumn<bool>("full");
    QTest::addColumn<int>("locAfter");
    QTest::newRow("progress reset keeps the language") << false << 1;
    QTest::newRow("full reset returns to the automatic choice") << true << 0;
}

void TstUserdata::resets() {
    QFETCH(bool, full);
    QFETCH(int, locAfter);
    TestApp t;
    t.writeUserFile(
        QStringLiteral(
            R"({"$type": "Userdata", "version": "%1", "lessonIndex": 1, "characterIndex": 1,
        "appPhase": 3, "kanaSet": 2, "progress": [{"$type": "CharProg", "exp": 9, "kana": "ㄱ", "lessonSecs": 3}], "locIndex": 1})")
            .arg(SSEUGI_VERSION)
            .toUtf8());
    AppManager& app = t.start();
    QCOMPARE(t.scene(), QStringLiteral("LessonOutro"));
    LogCapture log;
    full ? app.ResetUserdata() : app.ResetProgress();
    QVERIFY(log.has("reset userdata"));
    QCOMPARE(t.scene(), QStringLiteral("AppIntro"));
    const QJsonObject o = QJsonDocument::fromJson(t.readUserFile()).object();
    QCOMPARE(o.value("locIndex").toInt(), locAfter);
    QCOMPARE(o.value("appPhase").toInt(), 0);
    QCOMPARE(o.value("lessonIndex").toInt(), 0);
    QCOMPARE(o.value("progress").toArray().size(), 0);
    QCOMPARE(app.GetCharExp("ㄱ"), 0);
}

void TstUserdata::resetWithoutFileChangesNothing() {
    TestApp t;
    t.writeUserFile(
        QStringLiteral(
            R"({"$type": "Userdata", "version": "%1", "appPhase": 1, "kanaSet": 2, "locIndex": 2})")
            .arg(SSEUGI_VERSION)
            .toUtf8());
    AppManager& app = t.start();
    QFile::remove(t.userFile());
    const int loads = SceneManager::instance()->loadCount();
    LogCapture log;
    app.ResetProgress();
    app.ResetUserdata();
    QVERIFY(log.lines().isEmpty());
    QCOMPARE(SceneManager::instance()->loadCount(), loads);
    QCOMPARE(app.LocIndex(), 2);
    QVERIFY(!QFile::exists(t.userFile()));
}

QTEST_GUILESS_MAIN(TstUserdata)
#include "tst_userdata.moc"
