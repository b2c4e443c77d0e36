// The learner's record: bookkeeping of XP and time, the file on first run and on later runs,
// unreadable files, version updates and the two resets.
#include "TestSupport.h"
#include "core/GlobalSettings.h"
#include "core/LearnerMemory.h"
#include "core/RecordWriter.h"
#include "lessons/CourseScreens.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QSignalSpy>
#include <QThread>
#include <atomic>
#include <climits>
#include <cstring>
#include <latch>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace sseugi;
using namespace sseugi::test;

// Starts the app on crafted record files and checks what it loads, logs, repairs and writes back.
// A typical case writes the file through TestApp, starts the app, then looks at the scene, at the
// values in memory and at the JSON on the disk. Changes stay in memory until a commit such as
// SaveUserdata, so the file is read after one. A LogCapture made before the start sees the start's
// own lines; one made after it sees what follows. Where dates matter, the clock is set before the
// start. A few cases drive UserdataFile and RecordWriter directly, without an app.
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
    void fileThatIsNotARegularFileIsSetAside_data();
    void fileThatIsNotARegularFileIsSetAside();
    void fieldsOutsideTheCourseOpenTheNearestPosition_data();
    void fieldsOutsideTheCourseOpenTheNearestPosition();
    void totalsAndGainsStopAtTheIntRange();
    void asideNameNeverReplacesAnEarlierOne();
    void fileThatCannotBeMovedIsNeverWrittenOver();
    void longVersionIsNotLoggedWhole();
    void brokenLessonKeepsTheCourseShape();
    void startRemovesOnlyTheTemporariesOfAKilledSave();
    void temporaryBesideNoRecordIsKept();
    void todaysRecordLoadsUnchangedAndTheOldSettingsMoveIn();
    void savesCoalesceOffTheCallersThread();
    void settingsFieldsAreCheckedOneByOne_data();
    void settingsFieldsAreCheckedOneByOne();
    void negativeXpAndTimeCountAsNothing();
    void closingCommitsWhatIsNotCommittedAndWaits();
    void secondVersionLoadsUnchangedAndGainsAnEmptyLog();
    void recordOfALaterVersionIsMovedAside();
    void reviewsAndCardsRoundTrip();
    void logKeepsTheNewestReviewsAndEveryCard();
    void reviewsInTheFutureAreClampedAndLogged();
    void badCardsAndReviewsAreDroppedOrMended_data();
    void badCardsAndReviewsAreDroppedOrMended();
    void wordsWrittenAreKeptAndBadOnesDropped_data();
    void wordsWrittenAreKeptAndBadOnesDropped();
    void aPlaceInTheWordsStageIsKeptWholeOrNotAtAll_data();
    void aPlaceInTheWordsStageIsKeptWholeOrNotAtAll();
};

namespace {
// Wraps the given JSON members in a record that carries the running app's version, so the start
// finds no other app version to update from. The members go in without a leading or trailing
// comma. Both values are put in with one arg call, so a percent sign with a digit inside the
// members is left alone.
QByteArray recordWith(const QString& fields) {
    return QStringLiteral(R"({"$type": "Userdata", "version": "%1", %2})")
        .arg(SSEUGI_VERSION, fields)
        .toUtf8();
}
} // namespace

void TstUserdata::firstRunCreatesTheFileBeforeTheFirstScene() {
    LogCapture log;
    TestApp t;
    QVERIFY(!QFile::exists(t.userFile()));
    t.start();
    QCOMPARE(t.scene(), QStringLiteral("AppIntro"));
    const QJsonObject o = QJsonDocument::fromJson(t.readUserFile()).object();
    QCOMPARE(o.value("$type").toString(), QStringLiteral("Userdata"));
    // The default of -1 makes a missing field fail: with the usual default of 0, an absent
    // appPhase would look like the expected phase 0.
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
    // The app's introduction belongs to no lesson, so there is no current lesson until the learner
    // goes further.
    QVERIFY(!t.app->CurLesson());
}

// Each row: a list of operations "exp KANA N" / "secs KANA N", then the expected exp and
// lessonSecs of kana "ㄱ" and the number of progress entries.
void TstUserdata::bookkeeping_data() {
    // An operation is split at its spaces into a verb, a kana and a number, so the kana itself
    // must hold no space.
    QTest::addColumn<QStringList>("ops");
    QTest::addColumn<int>("exp");
    QTest::addColumn<int>("secs");
    QTest::addColumn<int>("entries");
    // The two setters differ although their names are alike. SetCharExp adds, so 5 and 5 give 10;
    // SetCharLessonSecs replaces, so 30 and then 20 give 20.
    QTest::newRow("exp adds up") << QStringList{"exp ㄱ 5", "exp ㄱ 5"} << 10 << 0 << 1;
    QTest::newRow("secs replace") << QStringList{"secs ㄱ 30", "secs ㄱ 20"} << 0 << 20 << 1;
    QTest::newRow("both on one entry") << QStringList{"secs ㄱ 7", "exp ㄱ 3"} << 3 << 7 << 1;
    // XP and time of one kana share an entry: the 4 and the 9 of ㄴ make one, the 1 of ㄱ makes the
    // second, hence two entries in all.
    QTest::newRow("other kana apart")
        << QStringList{"exp ㄴ 4", "exp ㄱ 1", "secs ㄴ 9"} << 1 << 0 << 2;
    QTest::newRow("untouched is zero") << QStringList{} << 0 << 0 << 0;
    // "a" and "A" get an entry each, while ㄱ, which no operation names, stays at zero.
    QTest::newRow("kana is case sensitive") << QStringList{"exp a 2", "exp A 3"} << 0 << 0 << 2;
}

void TstUserdata::bookkeeping() {
    QFETCH(QStringList, ops);
    QFETCH(int, exp);
    QFETCH(int, secs);
    QFETCH(int, entries);
    TestApp t;
    AppManager& app = t.start();
    // Captured after the start, so the save of the newly created record is not counted among the
    // saves below.
    LogCapture log;
    for (const QString& op : ops) {
        const QStringList p = op.split(' ');
        if (p[0] == "exp")
            app.SetCharExp(p[1], p[2].toInt());
        else
            app.SetCharLessonSecs(p[1], p[2].toInt());
    }
    // Changes are batched: nothing is written until the piece of work ends with a commit.
    app.record().Flush();
    QCOMPARE(log.lines().count("saved userdata"), 0);
    // In the row without operations there is nothing to commit, and the flag must say so.
    QCOMPARE(app.record().hasUncommittedChanges(), !ops.isEmpty());
    app.SaveUserdata();
    // Saves are written on another thread, so the log is counted after the flush. One line is
    // expected in each row, the empty one included: SaveUserdata writes whether or not anything
    // changed.
    app.record().Flush();
    QCOMPARE(log.lines().count("saved userdata"), 1);
    QVERIFY(!app.record().hasUncommittedChanges());
    QCOMPARE(app.GetCharExp("ㄱ"), exp);
    QCOMPARE(app.GetCharLessonSecs("ㄱ"), secs);
    QCOMPARE(int(app.userdata().progress->size()), entries); // reading created nothing
    // The entries are counted again in the file, so that an entry made in memory and lost on the
    // way to the disk would show.
    const QJsonArray onDisk =
        QJsonDocument::fromJson(t.readUserFile()).object().value("progress").toArray();
    QCOMPARE(int(onDisk.size()), entries);
}

// Checks that sums follow the course rather than the list of entries: XP of "zz", which no lesson
// teaches, is kept in the record but enters no script's total.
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
    // Only あ has XP in Hiragana, and nothing has any in Katakana, which gives 0 rather than an
    // error.
    QCOMPARE(app.GetKanaSetExp(KanaSet::Hiragana), 100);
    QCOMPARE(app.GetKanaSetExp(KanaSet::Katakana), 0);
    // Lesson 0 sums ㄱ with 60 and ㄴ with 30, which makes 90; lesson 1 has the 7 of ㅣ.
    QCOMPARE(app.GetTotalLessonSecs(KanaSet::Hangul, 0), 90);
    QCOMPARE(app.GetTotalLessonSecs(KanaSet::Hangul, 1), 7);
    // Without a lesson number the lessons are added up. Lesson 2 teaches ㄱ again, so its 60
    // seconds count a second time: 90 + 7 + 60 = 157.
    QCOMPARE(app.GetTotalLessonSecs(KanaSet::Hangul), 90 + 7 + 60);
    // A lesson index past the end of the course gives 0 instead of reading beyond the list.
    QCOMPARE(app.GetTotalLessonSecs(KanaSet::Hangul, 9), 0);
}

// Serialises a record and reads it back without any file or app. The fields hold values other than
// zero, so a field that was dropped on the way would come back different.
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
    // Compared as plain numbers because these are what the file stores: BonusLesson is 7 and
    // Katakana is 1. Renumbering either enum would give records already saved another meaning.
    QCOMPARE(int(back->appPhase), 7);
    QCOMPARE(int(back->kanaSet), 1);
    QCOMPARE(back->locIndex, 4);
    QCOMPARE(back->progress->size(), 2);
    QCOMPARE(back->progress->at(1).kana, QStringLiteral("ア"));
    QCOMPARE(back->progress->at(0).lessonSecs, 60);
}

// A record may lack the progress list altogether, which is not the same as an empty list: reading
// takes it as nothing learned and leaves it absent, and the first change creates it.
void TstUserdata::absentProgressIsEmptyAndCreatedByTheFirstWriter() {
    TestApp t;
    t.writeUserFile(
        QStringLiteral(R"({"$type": "Userdata", "version": "%1", "appPhase": 1, "kanaSet": 2})")
            .arg(SSEUGI_VERSION)
            .toUtf8());
    AppManager& app = t.start();
    // Checked before any change. The two getters below must then cope with the absent list and
    // answer 0.
    QVERIFY(!app.userdata().progress);
    QCOMPARE(app.GetCharExp("ㄱ"), 0);
    QCOMPARE(app.GetKanaSetExp(KanaSet::Hangul), 0);
    app.SetCharExp("ㄱ", 2);
    QCOMPARE(app.GetCharExp("ㄱ"), 2);
    QCOMPARE(t.scene(), QStringLiteral("LessonIntro"));
}

// The record names an older app version and has no recordVersion, which is read as version 1. Both
// updates run, and the learner's language and XP come through them.
void TstUserdata::otherVersionIsLoggedAndRewritten() {
    LogCapture log;
    TestApp t;
    t.writeUserFile(
        R"({"$type": "Userdata", "version": "0.0.1", "lessonIndex": 1, "appPhase": 1, "kanaSet": 2,
                       "progress": [{"$type": "CharProg", "exp": 4, "kana": "ㄱ", "lessonSecs": 3}], "locIndex": 3})");
    AppManager& app = t.start();
    // The order is part of what is checked: the app version first, then the record's steps from 1
    // to 2 and from 2 to 3, and a single save after both instead of one per step.
    QCOMPARE(log.lines().mid(0, 5),
             (QStringList{"loaded userdata",
                          QStringLiteral("updating from version 0.0.1 to %1").arg(SSEUGI_VERSION),
                          "updating record from version 1 to 2",
                          "updating record from version 2 to 3", "saved userdata"}));
    QCOMPARE(QJsonDocument::fromJson(t.readUserFile()).object().value("version").toString(),
             QStringLiteral(SSEUGI_VERSION));
    QCOMPARE(app.LocIndex(), 3);
    QCOMPARE(app.GetCharExp("ㄱ"), 4);
}

// The rows fail at different depths: bytes that are no JSON, JSON cut short, JSON of another shape
// or record type, and the right record with a field or list entry of the wrong kind.
void TstUserdata::unreadableFileIsMovedAsideAndStartsAfresh_data() {
    QTest::addColumn<QByteArray>("bytes");
    // The length is given because the bytes begin with a zero, where a constructor that measures
    // the string would stop. The 11 takes in the literal's own closing zero.
    QTest::newRow("garbage") << QByteArray("\x00\x01garbage\xff", 11);
    QTest::newRow("truncated") << QByteArray(R"({"$type": "Userdata", "lessonIndex": 2, "prog)");
    QTest::newRow("other record") << QByteArray(R"({"$type": "CharProg", "exp": 1})");
    QTest::newRow("not an object") << QByteArray("[1, 2, 3]");
    QTest::newRow("wrong field type")
        << QByteArray(R"({"$type": "Userdata", "lessonIndex": "two"})");
    // The entry has no $type of CharProg. One such entry sets the whole file aside, instead of
    // being skipped with the rest kept.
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
    // One line and no more: the failure is reported once, although the start goes on to create a
    // new record.
    QVERIFY(log.lines().filter("userdata could not be read").size() == 1);
    const QStringList aside = QDir(t.dataDir()).entryList({"user.dat.unreadable-*"}, QDir::Files);
    QCOMPARE(aside.size(), 1);
    QFile kept(t.dataDir() + "/" + aside[0]);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), bytes); // nothing the learner had is destroyed
    // The record now at the usual path must itself be readable, or the next start would set it
    // aside in turn.
    QVERIFY(UserdataFile::deserialize(t.readUserFile(), nullptr));
}

void TstUserdata::resets_data() {
    QTest::addColumn<bool>("full");
    QTest::addColumn<int>("locAfter");
    // The record has language 1. The progress reset keeps it, and the full reset puts it back to
    // 0, the automatic choice.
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
    // The record opens on an outro, in phase 3 of lesson 1, so the move to the introduction below
    // can only come from the reset.
    QCOMPARE(t.scene(), QStringLiteral("LessonOutro"));
    LogCapture log;
    full ? app.ResetUserdata() : app.ResetProgress();
    QVERIFY(log.has("reset userdata"));
    QCOMPARE(t.scene(), QStringLiteral("AppIntro"));
    // Position and progress are read from the disk as well: a reset saves at once, without a
    // commit by the caller.
    const QJsonObject o = QJsonDocument::fromJson(t.readUserFile()).object();
    QCOMPARE(o.value("locIndex").toInt(), locAfter);
    QCOMPARE(o.value("appPhase").toInt(), 0);
    QCOMPARE(o.value("lessonIndex").toInt(), 0);
    QCOMPARE(o.value("progress").toArray().size(), 0);
    QCOMPARE(app.GetCharExp("ㄱ"), 0);
}

// With the file gone, both resets do nothing: no log line, no scene loaded, the language still 2
// in memory, and no new file.
void TstUserdata::resetWithoutFileChangesNothing() {
    TestApp t;
    t.writeUserFile(
        QStringLiteral(
            R"({"$type": "Userdata", "version": "%1", "appPhase": 1, "kanaSet": 2, "locIndex": 2})")
            .arg(SSEUGI_VERSION)
            .toUtf8());
    AppManager& app = t.start();
    QFile::remove(t.userFile());
    // Counts scene loads because the scene's name alone could not tell a reload of the same scene
    // from no load at all.
    const int loads = t.scenes().loadCount();
    LogCapture log;
    app.ResetProgress();
    app.ResetUserdata();
    QVERIFY(log.lines().isEmpty());
    QCOMPARE(t.scenes().loadCount(), loads);
    QCOMPARE(app.LocIndex(), 2);
    QVERIFY(!QFile::exists(t.userFile()));
}

// Whatever stands at the record's path is looked at before it is opened: none of these may hang
// the start, fill memory or be deleted, and each is moved aside for a fresh start.
void TstUserdata::fileThatIsNotARegularFileIsSetAside_data() {
    // The kind chooses how the test below builds the thing at the record's path; the reason is the
    // part of the log line that names it.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("FIFO") << "fifo"
                          << "is a FIFO";
    QTest::newRow("link to /dev/zero") << "zero"
                                       << "is a character device";
    QTest::newRow("link to /dev/urandom") << "urandom"
                                          << "is a character device";
    QTest::newRow("directory") << "dir"
                               << "is a directory";
    QTest::newRow("socket") << "socket"
                            << "is a socket";
    QTest::newRow("larger than any record") << "large"
                                            << "more than the limit";
}

void TstUserdata::fileThatIsNotARegularFileIsSetAside() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    LogCapture log;
    TestApp t;
    QDir().mkpath(t.dataDir());
    // The POSIX calls below take the path as bytes in the file system's encoding, not as a
    // QString.
    const QByteArray path = QFile::encodeName(t.userFile());
    // Stays -1 in the rows that open no socket, which is how the end of the start knows whether
    // there is one to close.
    int sock = -1;
    if (kind == "fifo") {
        // Opening a FIFO to read blocks until somebody opens it to write, and nobody does here, so
        // a start that simply opened the path would hang.
        QCOMPARE(mkfifo(path.constData(), 0600), 0);
    } else if (kind == "zero" || kind == "urandom") {
        // Both devices deliver bytes without end, so reading until the end of the file would never
        // finish. The link also shows that its target's type is what gets reported.
        QVERIFY(QFile::link("/dev/" + kind, t.userFile()));
    } else if (kind == "dir") {
        QVERIFY(QDir().mkdir(t.userFile()));
    } else if (kind == "socket") {
        sock = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        // The address holds the path in a short array of fixed size. The comparison is strict so
        // that one byte stays free for the closing zero, which the empty initialiser has already
        // put there.
        QVERIFY(size_t(path.size()) < sizeof addr.sun_path);
        std::memcpy(addr.sun_path, path.constData(), size_t(path.size()));
        // Binding is what creates the socket's entry in the file system, and that entry outlives
        // the descriptor closed below.
        QCOMPARE(bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    } else {
        // The padding alone is 16 * 1024 * 1024 = 16777216 characters, and the fields around it
        // carry the file beyond that. It is a valid record otherwise, so its size is the one
        // reason to refuse it.
        t.writeUserFile(recordWith(
            QStringLiteral(R"("pad": "%1")").arg(QString(16 * 1024 * 1024, QLatin1Char(' ')))));
    }
    AppManager& app = t.start();
    if (sock >= 0)
        ::close(sock);
    QCOMPARE(t.scene(), QStringLiteral("AppIntro"));
    QCOMPARE(app.userdata().lessonIndex, 0);
    const QStringList lines = log.lines().filter("userdata could not be read");
    QCOMPARE(lines.size(), 1);
    // One line must hold both the reason and the move, so a reader of the log learns what stood
    // there and where it went.
    QVERIFY2(lines[0].contains(reason) && lines[0].contains("moved aside to"),
             qPrintable(lines[0]));
    // QDir leaves out FIFOs, sockets and device files unless System is asked for, and Files alone
    // would miss the directory row.
    QCOMPARE(QDir(t.dataDir())
                 .entryList({"user.dat.unreadable-*"}, QDir::AllEntries | QDir::System)
                 .size(),
             1);
    QVERIFY(UserdataFile::deserialize(t.readUserFile(), nullptr)); // a fresh record in its place
}

// Each row: a record, the log line of the field it breaks, and the position it opens.
void TstUserdata::fieldsOutsideTheCourseOpenTheNearestPosition_data() {
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("scene");
    QTest::addColumn<int>("phase");
    QTest::addColumn<int>("lesson");
    QTest::addColumn<int>("character");
    QTest::addColumn<int>("loc");
    // Ends in a comma, so that each row of the loop only has to add its appPhase.
    const QString at = QStringLiteral(R"("kanaSet": 2, "lessonIndex": 1, "characterIndex": 1, )");
    // None of these numbers is accepted as a saved phase; the two ends of the int range are there
    // for any arithmetic done on the value. The script and lesson 1 are kept, while the character
    // goes from 1 back to 0, as an intro comes before the lesson's first letter.
    for (int phase : {4, 5, 6, 9, -1, INT_MIN, INT_MAX})
        QTest::addRow("appPhase %d", phase)
            << at + QStringLiteral(R"("appPhase": %1)").arg(phase)
            << QStringLiteral(
                   "userdata appPhase %1 is not in the course; opening the lesson's intro")
                   .arg(phase)
            << "LessonIntro" << 1 << 1 << 0 << 0;
    // Without a known script the lesson and character numbers mean nothing, so they go back to 0
    // although both were 1, and the Hangul course opens from its start.
    QTest::newRow("unknown script")
        << R"("kanaSet": 7, "lessonIndex": 1, "characterIndex": 1, "appPhase": 2)"
        << "userdata kanaSet 7 is not in the course; opening the start of the Hangul course"
        << "LessonIntro" << 1 << 0 << 0 << 0;
    // The fixture's last Hangul lesson has index 2. An index beyond it is taken as a course
    // already finished, so the learner lands on that lesson's outro, phase 3, and not back at the
    // beginning.
    QTest::newRow("lesson past the course")
        << R"("kanaSet": 2, "lessonIndex": 9, "characterIndex": 0, "appPhase": 3)"
        << "userdata lessonIndex 9 is not in the course; opening the last lesson's outro"
        << "LessonOutro" << 3 << 2 << 0 << 0;
    // The same repair from inside a lesson, phase 2. INT_MAX is the value at which adding one
    // would overflow.
    QTest::newRow("lesson at INT_MAX in a lesson")
        << R"("kanaSet": 2, "lessonIndex": 2147483647, "characterIndex": 0, "appPhase": 2)"
        << "userdata lessonIndex 2147483647 is not in the course; opening the last lesson's outro"
        << "LessonOutro" << 3 << 2 << 0 << 0;
    // Below the course the nearest place is its first lesson, opened at the intro, whatever phase
    // was saved.
    QTest::newRow("negative lesson")
        << R"("kanaSet": 2, "lessonIndex": -1, "characterIndex": 0, "appPhase": 2)"
        << "userdata lessonIndex -1 is not in the course; opening the first lesson"
        << "LessonIntro" << 1 << 0 << 0 << 0;
    // The messages count lessons from 1 and the record from 0, so lessonIndex 1 is "lesson 2" in
    // the log.
    QTest::newRow("character past the lesson")
        << R"("kanaSet": 2, "lessonIndex": 1, "characterIndex": 3, "appPhase": 2)"
        << "userdata characterIndex 3 is not in the course; opening lesson 2's intro"
        << "LessonIntro" << 1 << 1 << 0 << 0;
    // An outro needs no valid character to be shown, so the phase stays 3 and only the character
    // is mended, from -4 to 2.
    QTest::newRow("negative character in an outro")
        << R"("kanaSet": 2, "lessonIndex": 1, "characterIndex": -4, "appPhase": 3)"
        << "userdata characterIndex -4 is not in the course; opening lesson 2's outro"
        << "LessonOutro" << 3 << 1 << 2 << 0;
    // The language is repaired on its own: locIndex goes to 0, and the position stays at lesson 1
    // with phase 1 as saved.
    QTest::newRow("language past the five")
        << R"("kanaSet": 2, "lessonIndex": 1, "characterIndex": 0, "appPhase": 1, "locIndex": 9)"
        << "userdata locIndex 9 is not in the course; showing English"
        << "LessonIntro" << 1 << 1 << 0 << 0;
    QTest::newRow("negative language")
        << R"("kanaSet": 2, "lessonIndex": 0, "characterIndex": 0, "appPhase": 0, "locIndex": -1)"
        << "userdata locIndex -1 is not in the course; showing English"
        << "AppIntro" << 0 << 0 << 0 << 0;
}

void TstUserdata::fieldsOutsideTheCourseOpenTheNearestPosition() {
    QFETCH(QString, fields);
    QFETCH(QString, line);
    QFETCH(QString, scene);
    QFETCH(int, phase);
    QFETCH(int, lesson);
    QFETCH(int, character);
    QFETCH(int, loc);
    LogCapture log;
    TestApp t;
    // The rows leave the object open for one more member, and every row carries the same progress,
    // so the checks at the end can show that mending a position costs the learner nothing.
    t.writeUserFile(recordWith(
        fields +
        R"(, "progress": [{"$type": "CharProg", "exp": 7, "kana": "ㄱ", "lessonSecs": 30}])"));
    AppManager& app = t.start();
    QVERIFY2(log.has(line), qPrintable(log.lines().join('\n')));
    // The pattern picks out repair lines, "userdata", a field name and a number. Each row breaks
    // one field, so exactly one such line may appear, and a repair must not set off a second one.
    QCOMPARE(log.lines().filter(QRegularExpression("^userdata \\w+ -?\\d+ ")).size(), 1);
    QCOMPARE(t.scene(), scene);
    const QJsonObject o = QJsonDocument::fromJson(t.readUserFile()).object();
    QCOMPARE(o.value("appPhase").toInt(), phase); // the repaired position is what is saved
    QCOMPARE(o.value("lessonIndex").toInt(), lesson);
    QCOMPARE(o.value("characterIndex").toInt(), character);
    QCOMPARE(o.value("locIndex").toInt(), loc);
    QCOMPARE(app.GetCharExp("ㄱ"), 7); // the learner's XP and time are kept
    QCOMPARE(app.GetCharLessonSecs("ㄱ"), 30);
    // The introduction is the one scene among these rows that stands outside a lesson; the others
    // could not be shown without one.
    if (scene != "AppIntro")
        QVERIFY(app.CurLesson());
}

// Sums and gains stop at the largest int instead of wrapping round, so a huge total never turns
// into a negative one.
void TstUserdata::totalsAndGainsStopAtTheIntRange() {
    TestApp t;
    t.writeUserFile(recordWith(
        R"("appPhase": 3, "kanaSet": 2, "lessonIndex": 0, "progress": [
        {"$type": "CharProg", "exp": 2147483647, "kana": "ㄱ", "lessonSecs": 2147483647},
        {"$type": "CharProg", "exp": 2147483647, "kana": "ㄴ", "lessonSecs": 2147483647}])"));
    AppManager& app = t.start();
    // ㄱ and ㄴ hold 2147483647 each. Added in plain 32-bit arithmetic, two such values would come
    // out as -2.
    QCOMPARE(app.GetKanaSetExp(KanaSet::Hangul), INT_MAX);
    QCOMPARE(app.GetTotalLessonSecs(KanaSet::Hangul, 0), INT_MAX);
    QCOMPARE(app.GetTotalLessonSecs(KanaSet::Hangul), INT_MAX);
    // A gain of 10 on a full counter leaves it full.
    app.SetCharExp("ㄱ", 10);
    QCOMPARE(app.GetCharExp("ㄱ"), INT_MAX);
    // A number beyond the 32-bit range is not converted at all: the file is set aside.
    LogCapture log;
    t.writeUserFile(recordWith(R"("lessonIndex": 1e10)"));
    // Starts again on the same data folder, which now holds the new file, so this run reads what
    // was just written.
    t.start();
    QCOMPARE(log.lines().filter("field lessonIndex is not a whole 32-bit number").size(), 1);
}

// The name given to a file set aside carries the time to the second. With the clock fixed, both
// starts arrive at the same name, and the second has to find another.
void TstUserdata::asideNameNeverReplacesAnEarlierOne() {
    Clock::setNow(QDateTime(QDate(2026, 5, 4), QTime(10, 0)));
    TestApp t;
    // 4 May 2026, 10:00:00 on the fixed clock becomes 20260504-100000 in the name.
    const QString first = t.userFile() + ".unreadable-20260504-100000";
    t.writeUserFile("first garbage");
    t.start();
    QVERIFY(QFile::exists(first));
    t.writeUserFile("second garbage"); // within the same second
    LogCapture log;
    t.start();
    // The first name is taken, so a number is added to it: the second file ends in -1.
    QVERIFY(log.has("userdata could not be read (not JSON: illegal value), moved aside to " +
                    first + "-1"));
    QFile a(first), b(first + "-1");
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    // Both contents are compared, as a rename onto the earlier name would have destroyed the first
    // file without any error.
    QCOMPARE(a.readAll(), QByteArray("first garbage"));
    QCOMPARE(b.readAll(), QByteArray("second garbage"));
}

// When an unreadable file can neither be read nor moved, it stays where it is and saving is off
// for the whole run, because any save would replace the learner's only copy.
void TstUserdata::fileThatCannotBeMovedIsNeverWrittenOver() {
    Clock::setNow(QDateTime(QDate(2026, 5, 4), QTime(11, 0)));
    TestApp t;
    QDir().mkpath(t.dataDir());
    // Every aside name is taken, so the move fails even for a user the file system lets rename.
    const QString base = t.userFile() + ".unreadable-20260504-110000";
    // Takes the plain name and then -1 to -999, which makes 1000 names. If the app were to try
    // more names than these, it would find a free one, and this loop would have to grow with it.
    for (int n = 0; n < 1000; ++n) {
        QFile f(n == 0 ? base : base + QStringLiteral("-%1").arg(n));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    t.writeUserFile("the only copy");
    LogCapture log;
    AppManager& app = t.start();
    QCOMPARE(t.scene(), QStringLiteral("AppIntro"));
    QCOMPARE(log.lines()
                 .filter("and could not be moved aside (every aside name is taken); "
                         "starting afresh without saving")
                 .size(),
             1);
    // Unlike the other fresh starts, this one must not save the new record it made.
    QVERIFY(!log.has("saved userdata"));
    app.SetCharExp("ㄱ", 5); // progress lives in memory for this run
    QCOMPARE(app.GetCharExp("ㄱ"), 5);
    // A reset saves at once elsewhere in these tests; here even that must leave the file's bytes
    // as they were.
    app.ResetProgress();
    QCOMPARE(t.readUserFile(), QByteArray("the only copy"));
}

// The version is text from the file and goes into a log line, so its length has to be bounded
// there: 100000 letters must come out as a line of fewer than 120 characters.
void TstUserdata::longVersionIsNotLoggedWhole() {
    LogCapture log;
    TestApp t;
    t.writeUserFile(QStringLiteral(R"({"$type": "Userdata", "version": "%1"})")
                        .arg(QString(100000, 'v'))
                        .toUtf8());
    t.start();
    const QStringList lines = log.lines().filter("updating from version");
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines[0].size() < 120, qPrintable(QString::number(lines[0].size())));
}

// A lesson file that cannot be read keeps its place: the saved index still names the same lesson,
// and the broken lesson opens on its intro, which cannot be started.
void TstUserdata::brokenLessonKeepsTheCourseShape() {
    {
        // The inner block ends this app before the second one starts. In this asset tree the
        // second lesson cannot be loaded, yet index 2 must still name the third; closing the gap
        // would send learners to another lesson.
        TestApp t(QStringLiteral(SSEUGI_TEST_DATA "/gaps"));
        t.writeUserFile(recordWith(R"("appPhase": 2, "kanaSet": 2, "lessonIndex": 2)"));
        AppManager& app = t.start();
        QCOMPARE(app.CurLesson()->assetPath, QStringLiteral("Lessons/Hangul/03-third"));
        QCOMPARE(t.scene(), QStringLiteral("Lesson"));
    }
    LogCapture log;
    TestApp t(QStringLiteral(SSEUGI_TEST_DATA "/gaps"));
    // The same tree with the saved index on the broken lesson itself, in phase 2. The phase drops
    // to the intro, since there are no letters to write.
    t.writeUserFile(recordWith(R"("appPhase": 2, "kanaSet": 2, "lessonIndex": 1)"));
    AppManager& app = t.start();
    QVERIFY(log.has("userdata lessonIndex 1 names a lesson that could not be loaded; "
                    "opening its intro"));
    QCOMPARE(t.scene(), QStringLiteral("LessonIntro"));
    // The screen's manager is built by hand here, so the test takes the two set-up steps itself,
    // init with the services and then componentComplete, before asking it anything.
    LessonIntroManager intro;
    intro.init(t.services());
    intro.componentComplete();
    QVERIFY(!intro.canStart());
    QCOMPARE(intro.bodyLabel()->text(), QStringLiteral("LES_UNAVAILABLE?")); // no table here
    app.LessonIntroComplete(); // even if asked, the flow does not start it
    QCOMPARE(t.scene(), QStringLiteral("LessonIntro"));
    // The phase is checked as well as the scene: had it moved on to Lesson, the next save would
    // store a place that cannot be opened.
    QCOMPARE(app.userdata().appPhase, AppPhase::LessonIntro);
}

// Only a temporary the save itself names, and only one older than the record: a learner's backup
// under any other name is theirs, and a temporary newer than the record may be the only copy.
void TstUserdata::startRemovesOnlyTheTemporariesOfAKilledSave() {
    TestApp t;
    t.writeUserFile(recordWith(R"("appPhase": 1, "kanaSet": 2)"));
    const QString dir = t.dataDir() + "/";
    // The record's own time is the reference. The files below are dated 60 seconds before or after
    // it, so the result does not depend on how fast the test runs.
    const QDateTime recordTime = QFileInfo(t.userFile()).lastModified();
    const QString ours = "user.dat.sseugi-unfinished-save-";
    // A temporary's name is the record's name, a fixed middle part and sixteen lowercase
    // hexadecimal digits. These two match it and are older than the record.
    const QStringList gone{ours + "0123456789abcdef", ours + "fedcba9876543210"};
    // The names the start-up once removed, backups of every kind, and our own pattern bent.
    const QStringList kept{"user.dat.backup",
                           "user.dat.before",
                           "user.dat.BACKUP",
                           "user.dat.2025ab",
                           "user.dat.AbC123",
                           "user.dat.unreadable-20260504-100000",
                           ours + "0123456789ABCDEF",
                           ours + "0123456789abcde",
                           ours + "0123456789abcdef.bak",
                           "other.sseugi-unfinished-save-0123456789abcdef"};
    // Matches the pattern exactly but is dated after the record, so it may hold a save that never
    // landed and has to stay.
    const QString newer = ours + "1111111111111111";
    for (const QString& name : gone + kept + QStringList{newer}) {
        QFile f(dir + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("a learner's bytes");
        // Closed before its time is set: bytes still waiting to be written would change the
        // modification time afterwards. The second opening uses ReadWrite, which keeps the
        // content, and setFileTime needs an open file.
        f.close();
        const QDateTime when = name == newer ? recordTime.addSecs(60) : recordTime.addSecs(-60);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(when, QFileDevice::FileModificationTime));
    }
    // A link and a folder under our name are never followed or removed either.
    QVERIFY(QFile::link(dir + "user.dat.backup", dir + ours + "2222222222222222"));
    // The name fits the pattern, so only a look at what kind of entry it is can save this folder
    // from the clean-up.
    QVERIFY(QDir().mkdir(dir + ours + "3333333333333333"));
    LogCapture log;
    t.start();
    // Two is the length of the first list: nothing else in the folder is both ours by name and
    // older than the record.
    QVERIFY(log.has("removed 2 temporary file(s) of an interrupted save"));
    for (const QString& name : gone)
        QVERIFY2(!QFile::exists(dir + name), qPrintable(name));
    for (const QString& name : kept + QStringList{newer, ours + "3333333333333333"})
        QVERIFY2(QFile::exists(dir + name), qPrintable(name));
    // Asks about the link itself. QFile::exists would follow it and so tell of the backup it
    // points to.
    QVERIFY(QFileInfo(dir + ours + "2222222222222222").isSymLink());
    QCOMPARE(t.scene(), QStringLiteral("LessonIntro"));
}

// Without a record nothing shows that a temporary is stale: it is kept, whatever its age.
void TstUserdata::temporaryBesideNoRecordIsKept() {
    QTemporaryDir dir;
    const QString record = dir.filePath("user.dat");
    QFile f(record + ".sseugi-unfinished-save-0123456789abcdef");
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Without a record there is no time to compare with, so nothing is removed and the count is 0.
    QCOMPARE(UserdataFile::removeStaleTemporaries(record), 0);
    QVERIFY(f.exists());
    // A save leaves no temporary of its own, and once it lands the older one goes.
    QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                          QFileDevice::FileModificationTime));
    QString error;
    // The write creates the record now, while the temporary was dated a minute back just above, so
    // from here on it is older than the record and can go.
    QVERIFY2(UserdataFile::write(record, QByteArray("{}"), &error), qPrintable(error));
    QCOMPARE(UserdataFile::removeStaleTemporaries(record), 1);
    // Hidden files are listed too, so a temporary under a dotted name could not escape the check.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"user.dat"});
}

namespace {
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
QByteArray readFile(const QString& path) {
    QFile f(path);
    // A file that cannot be opened reads as empty, so comparing the result with known content also
    // shows that the file is there.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

// A record as the first version wrote it (its serialiser's layout, every field) with the settings
// file and the reminder's INI file of that version beside it: the record loads with every value
// it had, the two files are read into it once and never written, and a later start reads only
// the record.
void TstUserdata::todaysRecordLoadsUnchangedAndTheOldSettingsMoveIn() {
    TestApp t;
    const QByteArray firstVersion = R"({
    "$type": "Userdata",
    "appPhase": 2,
    "characterIndex": 1,
    "kanaSet": 2,
    "lessonIndex": 1,
    "locIndex": 1,
    "progress": [
        {
            "$type": "CharProg",
            "exp": 35,
            "kana": "ㄱ",
            "lessonSecs": 124
        },
        {
            "$type": "CharProg",
            "exp": 2147483647,
            "kana": "あ",
            "lessonSecs": 0
        }
    ],
    "version": "0.1.0"
}
)";
    t.writeUserFile(firstVersion);
    // Two neighbouring literals that the compiler joins into one JSON object. It keeps a place in
    // another script than the record's and sets the writing hand.
    const QByteArray settings =
        R"({"scripts": {"Hiragana": {"lessonIndex": 1, "characterIndex": 1, "appPhase": 2}},)"
        R"( "leftHanded": true})";
    // The reminder is a time in UTC, as its closing Z says, and is compared in UTC below so that
    // the machine's time zone plays no part.
    const QByteArray ini = "[reminder]\ntime=2030-01-02T03:04:00Z\n";
    writeFile(t.legacySettingsFile(), settings);
    writeFile(t.legacyReminderFile(), ini);
    LogCapture log;
    AppManager& app = t.start();
    QVERIFY(log.has("updating record from version 1 to 2"));
    const Userdata& u = app.userdata();
    QCOMPARE(u.appPhase, AppPhase::Lesson);
    QCOMPARE(u.kanaSet, KanaSet::Hangul);
    QCOMPARE(u.lessonIndex, 1);
    QCOMPARE(u.characterIndex, 1);
    QCOMPARE(u.locIndex, 1);
    QCOMPARE(app.GetCharExp("ㄱ"), 35);
    QCOMPARE(app.GetCharLessonSecs("ㄱ"), 124);
    QCOMPARE(app.GetCharExp("あ"), INT_MAX);
    QCOMPARE(t.scene(), QStringLiteral("Lesson"));
    // This place comes from the old settings file, while the Hangul position above comes from the
    // record: the two are brought together without one replacing the other.
    QCOMPARE(app.record().savedPosition(KanaSet::Hiragana),
             (ScriptPosition{1, 1, AppPhase::Lesson}));
    QVERIFY(t.settings().leftHanded());
    const QDateTime reminder(QDate(2030, 1, 2), QTime(3, 4), Qt::UTC);
    QCOMPARE(app.record().settings().reminderTime, reminder);

    // On the disk: the old fields as they were, the new version and the settings section.
    const QJsonObject o = QJsonDocument::fromJson(t.readUserFile()).object();
    const QJsonObject old = QJsonDocument::fromJson(firstVersion).object();
    for (const QString& field : old.keys())
        QCOMPARE(o.value(field), old.value(field));
    // The file goes straight to version 3: a record of the first version passes through both steps
    // within one start.
    QCOMPARE(o.value("recordVersion").toInt(), 3);
    QCOMPARE(o.value("settings").toObject().value("reminderTime").toString(),
             QStringLiteral("2030-01-02T03:04:00Z"));

    // The old files are left as they were, and nothing writes them again.
    t.settings().setLeftHanded(false);
    // Leaves Hangul for another script before the reset, so the check that no Hangul place is kept
    // comes after a switch away from it.
    app.chooseScript(KanaSet::Hiragana);
    app.ResetProgress(); // keeps the hand and the reminder, forgets the kept places
    QVERIFY(!t.settings().leftHanded());
    QCOMPARE(app.record().settings().reminderTime, reminder);
    QVERIFY(!app.record().savedPosition(KanaSet::Hangul));
    // Compared byte by byte, after a changed hand, a change of script and a reset have each had
    // the chance to write.
    QCOMPARE(readFile(t.legacySettingsFile()), settings);
    QCOMPARE(readFile(t.legacyReminderFile()), ini);

    // A later start reads the record only.
    writeFile(t.legacySettingsFile(), R"({"leftHanded": true})");
    log.clear();
    t.start();
    QVERIFY(!log.has("updating record from version 1 to 2"));
    QVERIFY(!t.settings().leftHanded());
}

// The writer takes records on its own thread; while one is being written, newer ones replace each
// other and only the latest follows it.
void TstUserdata::savesCoalesceOffTheCallersThread() {
    QTemporaryDir dir;
    const QString path = dir.filePath("user.dat");
    // The first latch tells the test that the writer has begun on record 1; the second holds the
    // writer there until the newer records are handed in.
    std::latch firstStarted(1), release(1);
    std::atomic<int> produced{0};
    std::atomic<bool> onCallersThread{false};
    const auto callers = std::this_thread::get_id();
    // Declared after the latches and counters that the producers refer to, so it is destroyed
    // before them.
    RecordWriter writer;
    // Returns a function that makes the bytes, which the writer calls when it gets to that record.
    // The number and the flag are captured by value because these parameters are gone by then; the
    // rest is shared by reference.
    auto record = [&](int n, bool hold) {
        return [&, n, hold] {
            ++produced;
            if (std::this_thread::get_id() == callers)
                onCallersThread = true;
            if (hold) {
                firstStarted.count_down();
                release.wait();
            }
            return QByteArray::number(n);
        };
    };
    // A submission returns its generation, a number that counts up from 1 and identifies the
    // record in the results below.
    QCOMPARE(writer.submit(path, record(1, true)), quint64(1));
    // Without this wait, record 1 might still be in the queue when the others arrive; they would
    // replace it, and one record would be produced instead of two.
    firstStarted.wait();
    for (int n = 2; n <= 5; ++n)
        QCOMPARE(writer.submit(path, record(n, false)), quint64(n));
    // Only now may the writer finish record 1. By this time 5 has replaced 2, 3 and 4, so it is
    // what the writer finds next.
    release.count_down();
    writer.wait();
    QCOMPARE(produced.load(), 2); // the first, then the latest: 2 to 4 were never written
    QVERIFY(!onCallersThread);
    QCOMPARE(readFile(path), QByteArray("5"));
    QCOMPARE(writer.lastWritten(), quint64(5));
    const auto results = writer.takeResults();
    // The replaced records get no result of their own: whoever waits for generation 3 learns from
    // the result of 5 that something newer is on the disk.
    QCOMPARE(int(results.size()), 2);
    QCOMPARE(results[0].generation, quint64(1));
    QCOMPARE(results[1].generation, quint64(5));
    QVERIFY(results[0].ok && results[1].ok);
    // Nothing but the record is left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"user.dat"});
}

// Each field of the settings section read on its own: a bad one goes back to its default with a
// log line, the rest of the record and the section load as they are.
void TstUserdata::settingsFieldsAreCheckedOneByOne_data() {
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("logged");
    QTest::addColumn<bool>("leftHanded");
    QTest::addColumn<bool>("reminder");
    QTest::addColumn<bool>("keptHiragana");
    const QString good = R"("scripts": {"Hiragana": {"lessonIndex": 1, "characterIndex": 0,
        "appPhase": 1}}, "leftHanded": true, "reminderTime": "2030-01-02T03:04:00Z")";
    // An empty log column means that no line about the settings may appear at all.
    QTest::newRow("all good") << "{" + good + "}"
                              << "" << true << true << true;
    // The number 1 is not taken for true: the hand falls back to right-handed, while the reminder
    // and the kept place in the same section are read.
    QTest::newRow("a hand that is a number")
        << R"({"scripts": {"Hiragana": {"lessonIndex": 1, "characterIndex": 0, "appPhase": 1}},
              "leftHanded": 1, "reminderTime": "2030-01-02T03:04:00Z"})"
        << "settings: leftHanded is not true or false; right-handed" << false << true << true;
    QTest::newRow("a reminder that is no time")
        << R"({"scripts": {"Hiragana": {"lessonIndex": 1, "characterIndex": 0, "appPhase": 1}},
              "leftHanded": true, "reminderTime": "tomorrow"})"
        << "reminder time cannot be read, dropped: tomorrow" << true << false << true;
    // The value is of the wrong type here and not merely unreadable text; it still appears in the
    // log line, so the loss can be traced.
    QTest::newRow("a reminder that is a number")
        << R"({"leftHanded": true, "reminderTime": 5, "scripts": {"Hiragana": {"lessonIndex": 1,
              "characterIndex": 0, "appPhase": 1}}})"
        << "reminder time cannot be read, dropped: 5" << true << false << true;
    // One bad number, phase 9, drops the whole position, since a lesson and a character without a
    // valid phase do not say where to go on.
    QTest::newRow("a position of no phase")
        << R"({"scripts": {"Hiragana": {"lessonIndex": 1, "characterIndex": 0, "appPhase": 9}},
              "leftHanded": true, "reminderTime": "2030-01-02T03:04:00Z"})"
        << "settings: position of Hiragana skipped, it is not a position" << true << true << false;
    QTest::newRow("scripts that are a list")
        << R"({"scripts": [1], "leftHanded": true, "reminderTime": "2030-01-02T03:04:00Z"})"
        << "settings: scripts is not a list of positions; none kept" << true << true << false;
    // With no object to look into, all three fields are at their defaults, and one line covers
    // them together.
    QTest::newRow("a section that is a string")
        << R"("left")"
        << "settings: the section is not an object; defaults used" << false << false << false;
}

void TstUserdata::settingsFieldsAreCheckedOneByOne() {
    QFETCH(QString, section);
    QFETCH(QString, logged);
    QFETCH(bool, leftHanded);
    QFETCH(bool, reminder);
    QFETCH(bool, keptHiragana);
    // Puts now in 2026, so that the reminder of 2030 lies ahead in every row.
    Clock::setNow(QDateTime(QDate(2026, 5, 4), QTime(10, 0)));
    TestApp t;
    // Version 2 is the first with a settings section in the record; in a record of version 1 the
    // settings would be taken from the old files instead.
    t.writeUserFile(recordWith(R"("appPhase": 2, "kanaSet": 2, "lessonIndex": 1,
        "characterIndex": 1, "locIndex": 2, "recordVersion": 2, "settings": )" +
                               section));
    LogCapture log;
    AppManager& app = t.start();
    const QStringList settingsLines =
        log.lines().filter(QRegularExpression("^(settings|reminder)"));
    // Compares the whole list, so a good section must log nothing and a bad one exactly its own
    // line.
    QCOMPARE(settingsLines, logged.isEmpty() ? QStringList{} : QStringList{logged});
    QCOMPARE(app.record().settings().leftHanded, leftHanded);
    QCOMPARE(app.record().settings().reminderTime.isValid(), reminder);
    QCOMPARE(app.record().savedPosition(KanaSet::Hiragana).has_value(), keptHiragana);
    QCOMPARE(app.userdata().locIndex, 2); // the record around the section is read as it is
    QCOMPARE(t.scene(), QStringLiteral("Lesson"));
}

// A hand-edited or damaged record may hold a negative XP or time; none is ever written.
void TstUserdata::negativeXpAndTimeCountAsNothing() {
    TestApp t;
    // Both negative values sit in one entry, and the log counts values, not entries, hence 2. The
    // time is the smallest int, which cannot be negated within 32 bits.
    t.writeUserFile(recordWith(R"("appPhase": 1, "kanaSet": 2, "progress": [
        {"$type": "CharProg", "exp": -5, "kana": "ㄱ", "lessonSecs": -2147483648},
        {"$type": "CharProg", "exp": 3, "kana": "ㄴ", "lessonSecs": 4}])"));
    LogCapture log;
    AppManager& app = t.start();
    QVERIFY(log.has("userdata progress: 2 negative exp or lessonSecs value(s) counted as 0"));
    QCOMPARE(app.GetCharExp("ㄱ"), 0);
    QCOMPARE(app.GetCharLessonSecs("ㄱ"), 0);
    QCOMPARE(app.GetCharExp("ㄴ"), 3);
    // The mended value has reached the file as well, so the next start does not meet the negative
    // number again.
    QCOMPARE(t.savedExp("ㄱ"), 0);
    // Nor can a change make one.
    app.SetCharExp("ㄴ", -10);
    app.SetCharLessonSecs("ㄴ", -1);
    // 3 XP and a change of -10 would make -7; the sum stops at 0.
    QCOMPARE(app.GetCharExp("ㄴ"), 0);
    QCOMPARE(app.GetCharLessonSecs("ㄴ"), 0);
}

// Closing ends the piece of work in hand: what was not committed yet is on the disk before the
// app goes, without a flush from anyone.
void TstUserdata::closingCommitsWhatIsNotCommittedAndWaits() {
    TestApp t;
    AppManager& app = t.start();
    app.SetCharExp("ㄱ", 7);
    QVERIFY(app.record().hasUncommittedChanges());
    // The signal is invoked by name because Qt keeps it private to QCoreApplication, and the
    // test's own application must not really quit.
    QVERIFY(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit"));
    QVERIFY(!app.record().hasUncommittedChanges());
    // Reads the path with this file's own helper and not through TestApp, so that the bytes found
    // are owed to the closing alone.
    const QJsonArray progress =
        QJsonDocument::fromJson(readFile(t.userFile())).object().value("progress").toArray();
    QCOMPARE(progress.size(), 1);
    QCOMPARE(progress[0].toObject().value("exp").toInt(), 7);
}

// A record of the second version, as that version wrote it: every field keeps its value after the
// load and on the disk, the new sections start empty, and the step is logged.
void TstUserdata::secondVersionLoadsUnchangedAndGainsAnEmptyLog() {
    TestApp t;
    // The app's version is spliced in between two raw literals. It equals the running one, so the
    // log shows the step of the record's version and none for the app's.
    const QByteArray second = R"({
    "$type": "Userdata",
    "appPhase": 2,
    "characterIndex": 1,
    "kanaSet": 2,
    "lessonIndex": 1,
    "locIndex": 3,
    "progress": [
        {"$type": "CharProg", "exp": 35, "kana": "ㄱ", "lessonSecs": 124},
        {"$type": "CharProg", "exp": 7, "kana": "あ", "lessonSecs": 9}
    ],
    "recordVersion": 2,
    "settings": {
        "$type": "Settings",
        "leftHanded": true,
        "reminderTime": "2030-01-02T03:04:00Z",
        "scripts": {"Hiragana": {"appPhase": 2, "characterIndex": 1, "lessonIndex": 1}},
        "strictSizeAndPlace": true
    },
    "version": ")" SSEUGI_VERSION R"("
}
)";
    t.writeUserFile(second);
    LogCapture log;
    AppManager& app = t.start();
    QCOMPARE(
        log.lines().mid(0, 3),
        (QStringList{"loaded userdata", "updating record from version 2 to 3", "saved userdata"}));
    QCOMPARE(app.GetCharExp("ㄱ"), 35);
    QCOMPARE(app.GetCharLessonSecs("あ"), 9);
    QCOMPARE(app.LocIndex(), 3);
    QVERIFY(t.settings().leftHanded());
    QVERIFY(app.record().cards().isEmpty());
    QVERIFY(app.record().reviewLog().isEmpty());
    const QJsonObject o = QJsonDocument::fromJson(t.readUserFile()).object();
    const QJsonObject old = QJsonDocument::fromJson(second).object();
    // The record's version is the one old field that is meant to change; the settings section is
    // compared whole, with all its members.
    for (const QString& field : old.keys())
        if (field != "recordVersion")
            QCOMPARE(o.value(field), old.value(field));
    QCOMPARE(o.value("recordVersion").toInt(), 3);
    // Compared with an empty array and not by size: a missing field is undefined in Qt's JSON and
    // has no entries either, but it is not equal to an empty array.
    QCOMPARE(o.value("cards"), QJsonValue(QJsonArray()));
    QCOMPARE(o.value("reviews"), QJsonValue(QJsonArray()));
    QCOMPARE(o.value("wordsWritten"), QJsonValue(QJsonArray()));
    // The next start finds today's version: nothing to update.
    log.clear();
    t.start();
    QVERIFY(!log.has("updating record from version 2 to 3"));
    // A start that finds nothing to update or mend must not write the file at all.
    QVERIFY(!log.has("saved userdata"));
}

// A later version may mean something else by the fields this one knows: its record is kept whole
// aside, for that version, and this one starts afresh rather than read it wrongly.
void TstUserdata::recordOfALaterVersionIsMovedAside() {
    LogCapture log;
    TestApp t;
    // Version 4 is one above this app's 3. The fields this version knows are all well formed, so
    // the version number alone has to stop it, and an unknown list stands among them.
    const QByteArray later = recordWith(R"("lessonIndex": 1, "appPhase": 2, "recordVersion": 4,
        "progress": [{"$type": "CharProg", "exp": 4, "kana": "ㄱ", "lessonSecs": 3}],
        "flashes": [1, 2, 3])");
    t.writeUserFile(later);
    AppManager& app = t.start();
    QCOMPARE(app.GetCharExp("ㄱ"), 0);
    QCOMPARE(t.scene(), QStringLiteral("AppIntro"));
    QVERIFY(log.has("created new userdata"));
    QCOMPARE(log.lines().filter("record version 4 is newer than this app's 3").size(), 1);
    const QStringList aside = QDir(t.dataDir()).entryList({"user.dat.unreadable-*"}, QDir::Files);
    QCOMPARE(aside.size(), 1);
    // Every byte is kept, the unknown list included, so the later version can take its record up
    // again.
    QCOMPARE(readFile(t.dataDir() + "/" + aside[0]), later);
}

namespace {
constexpr memory::Seconds T0 = 1767225600; // 2026-01-01 00:00 UTC

// The clock takes a QDateTime while cards and reviews hold seconds since 1970; this converts one
// to the other in UTC.
QDateTime at(memory::Seconds s) {
    return QDateTime::fromSecsSinceEpoch(s, Qt::UTC);
}
} // namespace

// Reviews made through the app's memory on a fixed clock: the cards and the log are on the disk
// after a commit, and read back as they were.
void TstUserdata::reviewsAndCardsRoundTrip() {
    // Set before the app starts, so both the start and the first review happen at T0.
    Clock::setNow(at(T0));
    TestApp t;
    t.start();
    LearnerMemory& memory = t.context->memory();
    QSignalSpy changed(&memory, &LearnerMemory::changed);
    const CharacterData* g = t.app->lessonsOf(KanaSet::Hangul).value(0)->characters.value(0);
    QVERIFY(g);
    memory.reviewLetter(*g, memory::Attempt{}, 12);
    Clock::setNow(at(T0 + 4 * memory::SecondsPerDay));
    memory::Attempt helped;
    // The hint alone makes this attempt Hard and not a first try, as the log entries show further
    // down; the untouched attempt before it is graded Good.
    helped.hintUsed = true;
    memory.reviewLetter(*g, helped, 3);
    memory.reviewWord(KanaSet::Hangul, "가나", memory::Attempt{}, 5);
    // A text JSON must escape: quotes, a backslash, a line break.
    memory.reviewWord(KanaSet::Katakana, "ア\"\\\nイ", memory::Attempt{}, 0);
    // One signal for each of the four reviews, not one for each card.
    QCOMPARE(changed.count(), 4);
    QVERIFY(t.app->record().hasUncommittedChanges()); // a review waits for the next commit
    t.app->SaveUserdata();
    // Copies, because the app is started again below and the values read back then have to be
    // compared with these.
    const QList<memory::Card> cards = t.app->record().cards();
    const QList<memory::Review> log = t.app->record().reviewLog();
    QCOMPARE(log.size(), 4);
    QCOMPARE(log[0].at, T0);
    QCOMPARE(log[0].grade, memory::Grade::Good);
    QVERIFY(log[0].firstTry);
    QCOMPARE(log[1].grade, memory::Grade::Hard);
    QVERIFY(!log[1].firstTry);
    QCOMPARE(log[1].xp, 3);
    QCOMPARE(log[2].key, (memory::CardKey{memory::Kind::Word, "Hangul", "가나"}));
    // Four reviews make three cards: the two of the same letter went into one card, whose reps is
    // therefore 2.
    QCOMPARE(cards.size(), 3);
    QCOMPARE(cards[0].state.reps, 2);
    // The second review's state is the model's, from the first one's.
    const memory::CardState expected =
        memory::review(memory::review({}, memory::Grade::Good, T0), memory::Grade::Hard, log[1].at);
    QCOMPARE(cards[0].state, expected);

    const QJsonObject o = QJsonDocument::fromJson(t.readUserFile()).object();
    const QJsonObject first = o.value("reviews").toArray().at(0).toObject();
    QCOMPARE(first.value("$type").toString(), QStringLiteral("Review"));
    QCOMPARE(first.value("letter").toString(), QStringLiteral("ㄱ"));
    QCOMPARE(first.value("script").toString(), QStringLiteral("Hangul"));
    QCOMPARE(first.value("at").toInteger(), T0);
    // The name of the field tells the kind: a letter's entry has "letter" and a word's has "word",
    // so no separate kind is stored.
    QCOMPARE(o.value("cards").toArray().at(1).toObject().value("word").toString(),
             QStringLiteral("가나"));

    t.start();
    QCOMPARE(t.app->record().reviewLog().size(), 4);
    QCOMPARE(t.app->record().reviewLog()[3].key.text, std::string("ア\"\\\nイ"));
    // Goes through the log entry by entry in its order, which has to survive the file as well as
    // the values do.
    for (int i = 0; i < 4; ++i) {
        const memory::Review& r = t.app->record().reviewLog()[i];
        QCOMPARE(r.at, log[i].at);
        QCOMPARE(r.key, log[i].key);
        QCOMPARE(r.grade, log[i].grade);
        QCOMPARE(r.firstTry, log[i].firstTry);
        QCOMPARE(r.xp, log[i].xp);
    }
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(t.app->record().cards()[i].key, cards[i].key);
        QCOMPARE(t.app->record().cards()[i].state, cards[i].state);
    }
    QVERIFY(t.app->record().card(memory::CardKey{memory::Kind::Word, "Hangul", "가나"}));
    // The same script and text under the other kind finds nothing: the kind is part of the key, so
    // a letter and a word never share a card.
    QVERIFY(!t.app->record().card(memory::CardKey{memory::Kind::Letter, "Hangul", "가나"}));
}

// The log keeps its newest MaxLoggedReviews; the cards, whose state the dropped reviews built,
// all stay. A file with a longer log keeps its newest too.
void TstUserdata::logKeepsTheNewestReviewsAndEveryCard() {
    // Five more than the log holds, so reviews 0 to 4 are the ones that must go.
    const int n = int(memory::MaxLoggedReviews) + 5;
    // The last review is at T0 + n - 1, just before now, so none of them counts as lying in the
    // future.
    Clock::setNow(at(T0 + n));
    TestApp t;
    t.start();
    UserdataStore& store = t.app->record();
    for (int i = 0; i < n; ++i) {
        // A word of its own for each review, so that n reviews make n cards and a card lost along
        // with its review would show in the count.
        const memory::CardKey key{memory::Kind::Word, "Hangul", "w" + std::to_string(i)};
        store.addReview(memory::Review{T0 + i, key, memory::Grade::Good, true, 1},
                        memory::review({}, memory::Grade::Good, T0 + i));
    }
    QCOMPARE(store.reviewLog().size(), qsizetype(memory::MaxLoggedReviews));
    QCOMPARE(store.reviewLog().first().at, T0 + 5);
    QCOMPARE(store.reviewLog().last().at, T0 + n - 1);
    QCOMPARE(store.cards().size(), n);
    // The review of w0 was the first to be dropped, yet its card stays: the state lives in the
    // card and is not worked out again from the log.
    QVERIFY(store.card(memory::CardKey{memory::Kind::Word, "Hangul", "w0"}));

    // A file that holds more reviews than the bound: the newest are kept, with a log line.
    QJsonObject o = QJsonDocument::fromJson(t.readUserFile()).object();
    // Waits until the file is written, because the JSON read next is taken apart and extended by
    // hand.
    store.SaveAndWait();
    o = QJsonDocument::fromJson(t.readUserFile()).object();
    QJsonArray reviews = o.value("reviews").toArray();
    QJsonObject extra = reviews.last().toObject();
    // Dated 100 seconds after now, which makes this entry both the newest review and one from the
    // future. The log in the file is now one longer than allowed.
    extra.insert("at", qint64(T0 + n + 100));
    reviews.append(extra);
    o.insert("reviews", reviews);
    t.writeUserFile(QJsonDocument(o).toJson());
    LogCapture log;
    t.start();
    QCOMPARE(log.lines().filter("the oldest 1 are dropped").size(), 1);
    QCOMPARE(t.app->record().reviewLog().size(), qsizetype(memory::MaxLoggedReviews));
    // Another of the oldest has made room: the first review was at T0 + 5 and is now at T0 + 6.
    QCOMPARE(t.app->record().reviewLog().first().at, T0 + 6);
    QCOMPARE(t.app->record().reviewLog().last().at, T0 + n); // in the future: clamped to now
    // The added review repeats the key of the last word, so the number of cards is unchanged.
    QCOMPARE(t.app->record().cards().size(), n);
}

// The record was written under a clock that was ahead, or the clock was set back since: reviews
// after now are moved to now, with a log line; a card that was due by the latest time the record
// knows is due now; one that was not keeps its due time.
void TstUserdata::reviewsInTheFutureAreClampedAndLogged() {
    constexpr memory::Seconds Day = memory::SecondsPerDay;
    Clock::setNow(at(T0));
    TestApp t;
    // In days from now, ㄱ was last reviewed at +2 and is due at +5, ㄴ at +10 and +19, and ㄷ at -3
    // and -1. The latest time the record knows is therefore +10. The reviews use the same three
    // times.
    t.writeUserFile(recordWith(QStringLiteral(R"("recordVersion": 3,
        "cards": [
          {"$type": "Card", "script": "Hangul", "letter": "ㄱ", "stability": 3, "difficulty": 5,
           "lastReview": %1, "due": %2, "reps": 2, "lapses": 0},
          {"$type": "Card", "script": "Hangul", "letter": "ㄴ", "stability": 9, "difficulty": 5,
           "lastReview": %3, "due": %4, "reps": 1, "lapses": 0},
          {"$type": "Card", "script": "Hangul", "letter": "ㄷ", "stability": 2, "difficulty": 5,
           "lastReview": %5, "due": %6, "reps": 1, "lapses": 0}],
        "reviews": [
          {"$type": "Review", "at": %5, "script": "Hangul", "letter": "ㄷ", "grade": 3, "xp": 1},
          {"$type": "Review", "at": %1, "script": "Hangul", "letter": "ㄱ", "grade": 3, "xp": 1},
          {"$type": "Review", "at": %3, "script": "Hangul", "letter": "ㄴ", "grade": 2, "xp": 1}])")
                                   .arg(T0 + 2 * Day)
                                   .arg(T0 + 5 * Day)
                                   .arg(T0 + 10 * Day)
                                   .arg(T0 + 19 * Day)
                                   .arg(T0 - 3 * Day)
                                   .arg(T0 - 1 * Day)
                                   .toUtf8()));
    LogCapture log;
    t.start();
    // ㄱ and ㄴ are ahead in both lists, ㄷ in neither, which gives two and two in a single line.
    QCOMPARE(log.lines().filter("2 reviews and 2 cards were dated after now").size(), 1);
    const QList<memory::Review>& reviews = t.app->record().reviewLog();
    QCOMPARE(reviews.size(), 3);
    QCOMPARE(reviews[0].at, T0 - 3 * Day);
    // The two later reviews now share one time; they keep their order, and the one that was in the
    // past keeps its time.
    QCOMPARE(reviews[1].at, T0);
    QCOMPARE(reviews[2].at, T0);
    const QList<memory::Card>& cards = t.app->record().cards();
    QCOMPARE(cards[0].state.lastReview, T0);
    QCOMPARE(cards[0].state.due, T0); // due by the latest time known (T0 + 10 days)
    QCOMPARE(cards[1].state.lastReview, T0);
    QCOMPARE(cards[1].state.due, T0 + 19 * Day); // not due by then: keeps its time
    QCOMPARE(cards[2].state.due, T0 - 1 * Day);
    // The card longest overdue comes first: ㄷ since a day ago, then ㄱ since just now. ㄴ is missing
    // because it is due in 19 days.
    QCOMPARE(t.context->memory().dueLetters(),
             (QList<memory::CardKey>{cards[2].key, cards[0].key}));
    // What was clamped is saved, so the next start has nothing to clamp.
    log.clear();
    t.start();
    // If the mended times stayed in memory only, every start would find the same future dates and
    // move them to a new now.
    QVERIFY(log.lines().filter("dated after now").isEmpty());
}

// Entries of the cards and of the log, each wrong in one way: dropped (no key, not an entry) or
// mended (a figure out of range); the record itself always loads.
void TstUserdata::badCardsAndReviewsAreDroppedOrMended_data() {
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("review");
    QTest::addColumn<int>("cards");
    QTest::addColumn<int>("reviews");
    QTest::addColumn<QString>("logged");
    // The rows change one well-formed card and review by replacing pieces of their text, so
    // whatever is not replaced is known to be good.
    const QString goodCard = R"({"$type": "Card", "script": "Hangul", "letter": "ㄱ",
        "stability": 3, "difficulty": 5, "lastReview": 100, "due": 200, "reps": 1, "lapses": 0})";
    const QString goodReview =
        R"({"$type": "Review", "at": 100, "script": "Hangul", "letter": "ㄱ", "grade": 3})";
    QTest::newRow("both good") << goodCard << goodReview << 1 << 1 << QString();
    QTest::newRow("unknown script") << QString(goodCard).replace("Hangul", "Latin")
                                    << QString(goodReview).replace("Hangul", "Latin") << 0 << 0
                                    << "entries without a letter or word of a script";
    // The card names both a letter and a word, so its kind cannot be told; the review has a number
    // where its word should be. Both are dropped.
    QTest::newRow("letter and word")
        << QString(goodCard).replace(R"("letter": "ㄱ")", R"("letter": "ㄱ", "word": "가")")
        << QString(goodReview).replace(R"("letter": "ㄱ")", R"("word": 7)") << 0 << 0
        << "entries that are not reviews dropped";
    QTest::newRow("not records") << "[1, 2]"
                                 << "\"review\"" << 0 << 0 << "entries without a letter or word";
    // The card stays though its review is dropped: the two lists are checked apart from each
    // other.
    QTest::newRow("a grade out of range")
        << goodCard << QString(goodReview).replace(R"("grade": 3)", R"("grade": 5)") << 1 << 0
        << "1 entries that are not reviews dropped";
    QTest::newRow("a time past the year 9999")
        << goodCard << QString(goodReview).replace(R"("at": 100)", R"("at": 1e15)") << 1 << 0
        << "1 entries that are not reviews dropped";
    // Four figures are off in one card: a negative stability, a huge difficulty, a due time of 50
    // before the last review at 100, and 9 lapses in 1 repetition. The card is mended, not
    // dropped, and the log counts the card once.
    QTest::newRow("figures out of range")
        << QString(goodCard)
               .replace(R"("stability": 3)", R"("stability": -4)")
               .replace(R"("difficulty": 5)", R"("difficulty": 1e9)")
               .replace(R"("due": 200)", R"("due": 50)")
               .replace(R"("lapses": 0)", R"("lapses": 9)")
        << goodReview << 1 << 1 << "1 cards had figures out of range";
    // A key may have one card only. Of the two, one stays, and the other is counted with the
    // entries dropped.
    QTest::newRow("the same card twice") << goodCard + ", " + goodCard << goodReview << 1 << 1
                                         << "1 entries without a letter or word of a script, "
                                            "or repeated, dropped";
    // The script is right and the text is not empty; the 200 characters alone are what keeps it
    // from being a letter.
    QTest::newRow("a letter of a page's length")
        << QString(goodCard).replace("ㄱ", QString(200, 'a')) << goodReview << 0 << 1
        << "entries without a letter";
}

void TstUserdata::badCardsAndReviewsAreDroppedOrMended() {
    QFETCH(QString, card);
    QFETCH(QString, review);
    QFETCH(int, cards);
    QFETCH(int, reviews);
    QFETCH(QString, logged);
    Clock::setNow(at(T0));
    LogCapture log;
    TestApp t;
    t.writeUserFile(recordWith(QStringLiteral(R"("recordVersion": 3, "lessonIndex": 1,
        "appPhase": 1, "cards": [%1], "reviews": [%2])")
                                   .arg(card, review)));
    AppManager& app = t.start();
    // The line shows that the record was read and not set aside, however bad the entries in the
    // two lists are.
    QVERIFY(log.has("loaded userdata"));
    QCOMPARE(app.userdata().lessonIndex, 1);
    QCOMPARE(app.record().cards().size(), cards);
    QCOMPARE(app.record().reviewLog().size(), reviews);
    if (!logged.isEmpty())
        QVERIFY2(!log.lines().filter(logged).isEmpty(), qPrintable(log.lines().join('\n')));
    // Whatever was mended has to end within the ranges the model works with: stability from
    // MinStability to 36500, difficulty from 1 to 10, no due time before the last review, and no
    // more lapses than repetitions.
    for (const memory::Card& c : app.record().cards()) {
        QVERIFY(c.state.stability >= memory::MinStability && c.state.stability <= 36500);
        QVERIFY(c.state.difficulty >= 1 && c.state.difficulty <= 10);
        QVERIFY(c.state.due >= c.state.lastReview);
        QVERIFY(c.state.lapses <= c.state.reps);
    }
}

void TstUserdata::wordsWrittenAreKeptAndBadOnesDropped_data() {
    QTest::addColumn<QString>("words");
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<QString>("logged");
    QTest::newRow("words kept in their order")
        << R"(["나무", "고기", "눈"])" << QStringList{"나무", "고기", "눈"} << QString();
    QTest::newRow("not a list") << R"("고기")" << QStringList{} << "the list is not a list";
    // Eight entries, of which the first 고기 is kept. The seven dropped are a number, an empty text,
    // a single jamo, Latin letters, an object, the second 고기 and a word of five syllables.
    QTest::newRow("not words")
        << R"(["고기", 7, "", "ㄱ", "abc", {"w": "눈"}, "고기", "가나다라마"])"
        << QStringList{"고기"} << "wordsWritten: 7 entries that are not words";
}

// The words written in the lessons' stage go into the record and come back, in their order; what
// is not a word of modern syllables never reaches the screens.
void TstUserdata::wordsWrittenAreKeptAndBadOnesDropped() {
    QFETCH(QString, words);
    QFETCH(QStringList, kept);
    QFETCH(QString, logged);
    LogCapture log;
    TestApp t;
    t.writeUserFile(recordWith(QStringLiteral(R"("recordVersion": 3, "lessonIndex": 1,
        "appPhase": 1, "wordsWritten": %1)")
                                   .arg(words)));
    AppManager& app = t.start();
    QVERIFY(log.has("loaded userdata"));
    QCOMPARE(app.userdata().lessonIndex, 1);
    // The order matters as well as the content: the list comes back as it was written, with the
    // gaps closed.
    QCOMPARE(app.record().wordsWritten(), kept);
    if (!logged.isEmpty())
        QVERIFY2(!log.lines().filter(logged).isEmpty(), qPrintable(log.lines().join('\n')));
    // A word added once, in memory until the commit, and on the disk after it.
    app.record().addWordWritten(QStringLiteral("다리"));
    // Adding the same word again changes nothing; the saved list below has it once, at the end.
    app.record().addWordWritten(QStringLiteral("다리"));
    app.SaveUserdata();
    const QJsonArray saved =
        QJsonDocument::fromJson(t.readUserFile()).object().value("wordsWritten").toArray();
    QCOMPARE(saved.toVariantList(), QVariant(kept + QStringList{"다리"}).toList());
}

void TstUserdata::aPlaceInTheWordsStageIsKeptWholeOrNotAtAll_data() {
    QTest::addColumn<QString>("place");
    QTest::addColumn<bool>("kept");
    // The word index points at the second of two words, and one of that word's two blocks is done,
    // so there is still something left to write.
    QTest::newRow("second word, one block written")
        << R"({"lessonIndex": 2, "words": ["고기", "아이"], "word": 1, "blocksDone": 1})" << true;
    QTest::newRow("first word begun") << R"({"lessonIndex": 4, "words": ["나무"], "word": 0,
        "blocksDone": 0})" << true;
    QTest::newRow("not an object") << R"([2, "고기"])" << false;
    QTest::newRow("no lesson") << R"({"words": ["고기"], "word": 0, "blocksDone": 0})" << false;
    QTest::newRow("a lesson below the first")
        << R"({"lessonIndex": -1, "words": ["고기"], "word": 0, "blocksDone": 0})" << false;
    // Indexes count from 0, so with one word in the list the only valid index is 0.
    QTest::newRow("a word past the list")
        << R"({"lessonIndex": 2, "words": ["고기"], "word": 1, "blocksDone": 0})" << false;
    // 고기 has two blocks, so a place within it has 0 or 1 done. With 2 the word is finished, and
    // the place should have moved on.
    QTest::newRow("every block written")
        << R"({"lessonIndex": 2, "words": ["고기"], "word": 0, "blocksDone": 2})" << false;
    // The index points at the good word, and the place is refused all the same: the later words
    // must be fit to write too.
    QTest::newRow("a word that is not one")
        << R"({"lessonIndex": 2, "words": ["고기", "abc"], "word": 0, "blocksDone": 0})" << false;
    QTest::newRow("a word twice")
        << R"({"lessonIndex": 2, "words": ["고기", "고기"], "word": 0, "blocksDone": 0})" << false;
    QTest::newRow("more words than a stage asks")
        << R"({"lessonIndex": 2, "words": ["가", "나", "다", "라", "마"], "word": 0,
        "blocksDone": 0})"
        << false;
    // 2.5 is not rounded to a lesson; a number that is not whole makes the place unusable.
    QTest::newRow("a fraction") << R"({"lessonIndex": 2.5, "words": ["고기"], "word": 0,
        "blocksDone": 0})" << false;
}

// Where the learner was in a Words stage comes back as it was saved, or, when any of it does not
// hold together, not at all (the stage then begins at its first word), said in the log; the rest
// of the record reads as ever. A place set goes to the disk with the next commit, and a place
// cleared leaves the record without one.
void TstUserdata::aPlaceInTheWordsStageIsKeptWholeOrNotAtAll() {
    QFETCH(QString, place);
    QFETCH(bool, kept);
    LogCapture log;
    TestApp t;
    t.writeUserFile(recordWith(QStringLiteral(R"("recordVersion": 3, "lessonIndex": 1,
        "appPhase": 1, "wordsWritten": ["눈"], "wordsPlace": %1)")
                                   .arg(place)));
    AppManager& app = t.start();
    QVERIFY(log.has("loaded userdata"));
    QCOMPARE(app.userdata().lessonIndex, 1);
    QCOMPARE(app.record().wordsWritten(), QStringList{"눈"});
    const WordsPlace read = app.record().wordsPlace();
    QCOMPARE(read.kept(), kept);
    // The log line and the kept place exclude each other: a refused place is always reported, an
    // accepted one never.
    QCOMPARE(log.lines().filter("wordsPlace: not a place").isEmpty(), kept);
    if (kept) {
        // The expected values are read from the row's own JSON, so a new valid row needs no
        // further columns.
        const QJsonObject want = QJsonDocument::fromJson(place.toUtf8()).object();
        QCOMPARE(read.lessonIndex, want.value("lessonIndex").toInt());
        QCOMPARE(QVariant(read.words).toList(), want.value("words").toArray().toVariantList());
        QCOMPARE(read.word, want.value("word").toInt());
        QCOMPARE(read.blocksDone, want.value("blocksDone").toInt());
    }
    // Set in every row, so a place that was refused at the start does not stand in the way of a
    // new one. The values are the lesson, the words, the word's index and the blocks done.
    const WordsPlace next{3, {QStringLiteral("나무"), QStringLiteral("다리")}, 1, 1};
    app.record().setWordsPlace(next);
    app.SaveUserdata();
    const QJsonObject saved =
        QJsonDocument::fromJson(t.readUserFile()).object().value("wordsPlace").toObject();
    QCOMPARE(saved.value("lessonIndex").toInt(), 3);
    QCOMPARE(saved.value("words").toArray().toVariantList(), QVariant(next.words).toList());
    QCOMPARE(saved.value("word").toInt(), 1);
    QCOMPARE(saved.value("blocksDone").toInt(), 1);
    app.record().setWordsPlace({});
    app.SaveUserdata();
    // Asks whether the field is there at all: a cleared place is left out of the file, not written
    // as an empty object that the next start would have to refuse.
    QVERIFY(!QJsonDocument::fromJson(t.readUserFile()).object().contains("wordsPlace"));
}

QTEST_GUILESS_MAIN(TstUserdata)
#include "tst_userdata.moc"
