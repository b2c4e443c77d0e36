// The export and import of a learner's progress: a round trip through the store, and every kind
// of file an import must refuse, each refused with its own message and nothing changed.
#include "TestSupport.h"
#include "core/LearnerMemory.h"
#include "core/ProgressFile.h"
#include "progress/ProgressTransfer.h"
#include "widgets/AlertDialog.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <functional>
#include <sys/stat.h>

using namespace sseugi;
using namespace sseugi::test;

// Drives a ProgressTransfer against a running test app, with real files in temporary folders. An
// import has two steps: importFrom reads and checks the file and opens a dialog, and confirmImport
// carries the learner's answer, where 1 replaces the record and 0 drops the file. The import tests
// take the bytes of the saved record before a step and compare them after it, so a write that
// should not happen shows up. Files to be refused are mostly made by altering one thing in a real
// export, so that the altered part is what the refusal must rest on.
class TstProgressTransfer : public QObject {
    Q_OBJECT

private slots:
    // Set once for the whole run: tests move this clock by step or setNow, so review dates do not
    // depend on when the suite runs.
    void initTestCase() { Clock::useManualTime(); }
    void exportThenImportBringsTheProgressBack();
    void cancellingTheImportChangesNothing();
    void theCardsAndTheLogComeAlongAndNothingStaysAfterNow();
    void anExportOfTheVersionBeforeTheLogGainsAnEmptyOne();
    void badImportsAreRefusedAndChangeNothing_data();
    void badImportsAreRefusedAndChangeNothing();
    void refusedFilesOfTheWrongKind_data();
    void refusedFilesOfTheWrongKind();
    void exportRefusesTheRecordsOwnFolder();
};

namespace {
// A started app with known progress: 120 XP on one letter, 30 on another, 95 lesson seconds and
// the left-handed setting, saved to disk. The transfer is declared after the test app, so it is
// destroyed first, while the services it was given still exist.
struct Learner {
    TestApp t{QStringLiteral(SSEUGI_CONTENT_DIR)};
    AppManager* app = nullptr;
    ProgressTransfer transfer;
    QTemporaryDir elsewhere; // the learner's documents, on the same or another device
    Learner() {
        app = &t.start();
        transfer.init(t.services());
        // SetCharExp adds to what the letter has. On a fresh record this gives 120; a later call
        // with 7 gives 127, which the cancelling test relies on.
        app->SetCharExp(QStringLiteral("ㄱ"), 120);
        app->SetCharExp(QStringLiteral("ㅏ"), 30);
        app->SetCharLessonSecs(QStringLiteral("ㄱ"), 95);
        t.settings().setLeftHanded(true);
        app->SaveUserdata();
        t.readUserFile();
    }
    QString file(const QString& name) const { return elsewhere.filePath(name); }
    // The newest dialog is the overlay's last child. Null when the overlay is empty or its last
    // child is no AlertDialog, so callers check it where a dialog may be absent.
    AlertDialog* lastDialog() const {
        const QList<Node*> dialogs = app->overlay()->children();
        return dialogs.isEmpty() ? nullptr : qobject_cast<AlertDialog*>(dialogs.last());
    }
    // Hidden files are listed too, so a leftover temporary file or an unwanted backup makes two
    // listings differ.
    QStringList dataFiles() const {
        return QDir(t.dataDir()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    // Exports through the real code path and parses the result. A failed export or an unreadable
    // file gives an empty object.
    QJsonObject exported() {
        const QString path = file(QStringLiteral("progress.json"));
        if (!transfer.exportTo(path))
            return {};
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).object()
                                           : QJsonObject();
    }
};

// Puts crafted bytes on disk. The count is compared so that a short write is not taken for the
// file a test meant to make, and leaving the function closes the file before an import opens it.
void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Changes the record inside an export. Both objects are copies, so the changed record has to be
// inserted again to take effect, and the caller's good export stays as it was for other uses.
QJsonObject withRecord(QJsonObject o, const std::function<void(QJsonObject&)>& change) {
    QJsonObject r = o.value("record").toObject();
    change(r);
    o.insert("record", r);
    return o;
}
} // namespace

void TstProgressTransfer::exportThenImportBringsTheProgressBack() {
    Learner l;
    const QString path = l.file(QStringLiteral("sseugi-progress.json"));
    QSignalSpy exported(&l.transfer, &ProgressTransfer::exported);
    QVERIFY(l.transfer.exportTo(path));
    QCOMPARE(exported.size(), 1);
    // Written whole: nothing but the file is left beside it.
    QCOMPARE(QDir(l.elsewhere.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("sseugi-progress.json")});

    // On the new device: another learner's record, a fresh start.
    l.app->ResetProgress();
    l.app->SetCharExp(QStringLiteral("ㄴ"), 5);
    l.app->SaveUserdata();
    // Taken after the other learner's save: these are the bytes that must survive until the import
    // is confirmed and must then turn up in the backup.
    const QByteArray before = l.t.readUserFile();
    QCOMPARE(l.app->GetCharExp(QStringLiteral("ㄱ")), 0);

    QVERIFY(l.transfer.importFrom(path));
    // Read and checked, and the learner is asked: nothing is replaced yet.
    AlertDialog* ask = l.lastDialog();
    QVERIFY(ask);
    QCOMPARE(ask->headerText()->text(), l.app->GetLoc("IMPORT_CONFIRM_HEADER"));
    // The question names the XP in the file: 120 + 30 = 150. The record now in the app holds 5, so
    // the number cannot come from there.
    QVERIFY2(ask->bodyLabel()->text().contains(QStringLiteral("150")),
             qPrintable(ask->bodyLabel()->text()));
    QCOMPARE(l.t.readUserFile(), before);

    QSignalSpy imported(&l.transfer, &ProgressTransfer::imported);
    l.transfer.confirmImport(1);
    QCOMPARE(imported.size(), 1);
    // The signal carries the path of the backup made of the replaced record.
    const QString backup = imported.first().first().toString();
    QCOMPARE(l.app->GetCharExp(QStringLiteral("ㄱ")), 120);
    QCOMPARE(l.app->GetCharExp(QStringLiteral("ㅏ")), 30);
    // The 5 XP earned on this device are gone: an import replaces the record and does not merge
    // the two.
    QCOMPARE(l.app->GetCharExp(QStringLiteral("ㄴ")), 0);
    QCOMPARE(l.app->GetCharLessonSecs(QStringLiteral("ㄱ")), 95);
    QVERIFY(l.t.settings().leftHanded());
    QCOMPARE(l.t.savedExp(QStringLiteral("ㄱ")), 120);
    QCOMPARE(l.lastDialog()->headerText()->text(), l.app->GetLoc("IMPORT_DONE_HEADER"));

    // The record it replaced is kept beside it, as it was, under a name no save removes.
    QCOMPARE(QFileInfo(backup).absolutePath(), QFileInfo(l.t.userFile()).absolutePath());
    QVERIFY2(QFileInfo(backup).fileName().startsWith(QStringLiteral("user.dat.before-import-")),
             qPrintable(backup));
    QFile kept(backup);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), before);
    kept.close();
    Clock::step(5);
    l.app->SetCharExp(QStringLiteral("ㄱ"), 1);
    l.app->SaveUserdata();
    // The restart gives a new app, so from here the test goes through l.t.app, and the second
    // import uses a transfer initialised with the new services.
    l.t.start(); // the next start cleans up after saves
    QVERIFY(QFileInfo::exists(backup));
    // 120 from the import plus the 1 added after it, read back from disk by the restarted app.
    QCOMPARE(l.t.app->GetCharExp(QStringLiteral("ㄱ")), 121);

    // A second import keeps a second backup, and the first stays.
    ProgressTransfer again;
    again.init(l.t.services());
    QSignalSpy second(&again, &ProgressTransfer::imported);
    QVERIFY(again.importFrom(path));
    again.confirmImport(1);
    QCOMPARE(second.size(), 1);
    // The same file imported again must get a backup name of its own, or the second backup would
    // overwrite the first learner's record.
    QVERIFY(second.first().first().toString() != backup);
    QVERIFY(QFileInfo::exists(backup));
    QCOMPARE(l.t.app->GetCharExp(QStringLiteral("ㄱ")), 120);
}

void TstProgressTransfer::cancellingTheImportChangesNothing() {
    Learner l;
    const QString path = l.file(QStringLiteral("p.json"));
    QVERIFY(l.transfer.exportTo(path));
    // Makes the record differ from the export, 127 against 120, so an import that went through in
    // spite of the cancel would be seen.
    l.app->SetCharExp(QStringLiteral("ㄱ"), 7);
    l.app->SaveUserdata();
    const QByteArray before = l.t.readUserFile();
    const QStringList files = l.dataFiles();
    QVERIFY(l.transfer.importFrom(path));
    l.transfer.confirmImport(0);
    QCOMPARE(l.app->GetCharExp(QStringLiteral("ㄱ")), 127);
    QCOMPARE(l.t.readUserFile(), before);
    QCOMPARE(l.dataFiles(), files);
    // An answer that comes again later replaces nothing either.
    l.transfer.confirmImport(1);
    QCOMPARE(l.t.readUserFile(), before);
}

void TstProgressTransfer::theCardsAndTheLogComeAlongAndNothingStaysAfterNow() {
    Learner l;
    const QDateTime start(QDate(2026, 12, 20), QTime(10, 0));
    Clock::setNow(start);
    const memory::CardKey g{memory::Kind::Letter, "Hangul", "ㄱ"};
    LearnerMemory* m = l.t.services().memory;
    QVERIFY(m);
    // The values given here are looked for again after the import: 12 XP in the first entry, then
    // the Hard grade and the missed first try in the second.
    m->review(g, memory::Grade::Good, true, 12);
    Clock::setNow(start.addDays(3));
    m->review(g, memory::Grade::Hard, false, 6);
    l.app->SaveUserdata();
    // Copied by value, since the reset below empties the record this card lives in.
    const memory::Card exportedCard = *l.app->record().card(g);
    const QString path = l.file(QStringLiteral("log.json"));
    QVERIFY(l.transfer.exportTo(path));

    // The new device's clock is a week behind, and its learner has nothing yet.
    l.app->ResetProgress();
    QVERIFY(l.app->record().reviewLog().isEmpty());
    // 16 December: four days before the first review and seven before the second, which was made
    // on the 23rd. Both entries therefore lie in the future for this device.
    const QDateTime behind = start.addDays(-4);
    Clock::setNow(behind);
    // Must exist before the import, so that the message about the moved dates is caught.
    LogCapture log;
    QVERIFY(l.transfer.importFrom(path));
    l.transfer.confirmImport(1);
    const QList<memory::Review>& reviews = l.app->record().reviewLog();
    QCOMPARE(reviews.size(), 2);
    QCOMPARE(reviews.first().xp, 12);
    QCOMPARE(reviews.last().grade, memory::Grade::Hard);
    QVERIFY(!reviews.last().firstTry);
    // Reviews after now are set to now, and the letter due by then is due now, not in days.
    for (const memory::Review& r : reviews)
        QCOMPARE(r.at, behind.toSecsSinceEpoch());
    const memory::Card* card = l.app->record().card(g);
    QVERIFY(card);
    // Moving dates must not touch what was learnt: repetitions and stability come through exactly,
    // and the due time may move earlier but not later.
    QCOMPARE(card->state.reps, exportedCard.state.reps);
    QCOMPARE(card->state.stability, exportedCard.state.stability);
    QVERIFY(card->state.due <= exportedCard.state.due);
    QVERIFY(std::any_of(log.lines().begin(), log.lines().end(), [](const QString& line) {
        return line.contains(QStringLiteral("were dated after now"));
    }));
    // Asked while the clock still stands at the earlier date, since what counts as due depends on
    // now. The expected count follows from the card's own due time.
    QCOMPARE(int(m->dueLetterCount()), card->state.due <= behind.toSecsSinceEpoch() ? 1 : 0);
    // The clock is shared by the tests of this run, so it is moved forward again from the earlier
    // date.
    Clock::setNow(start);
}

void TstProgressTransfer::anExportOfTheVersionBeforeTheLogGainsAnEmptyOne() {
    Learner l;
    QJsonObject o = l.exported();
    QJsonObject r = o.value("record").toObject();
    // Turns a current export into an older one: the version number goes back to 2 and the two
    // parts that version lacked are taken out. The number alone would leave a record that already
    // has its log.
    r.insert("recordVersion", 2);
    r.remove("cards");
    r.remove("reviews");
    o.insert("record", r);
    const QString path = l.file(QStringLiteral("before.json"));
    write(path, QJsonDocument(o).toJson());
    // Empties the app first, so the 120 XP found below can only have come from the file.
    l.app->ResetProgress();
    LogCapture log;
    QVERIFY(l.transfer.importFrom(path));
    l.transfer.confirmImport(1);
    QVERIFY(log.has(QStringLiteral("updating record from version 2 to 3")));
    QCOMPARE(l.app->GetCharExp(QStringLiteral("ㄱ")), 120);
    QVERIFY(l.app->record().reviewLog().isEmpty());
    const QJsonObject saved = QJsonDocument::fromJson(l.t.readUserFile()).object();
    QCOMPARE(saved.value("recordVersion").toInt(), CurrentRecordVersion);
    // An empty list and a missing key both read as an empty log in the app. Checking for an array
    // in the saved file tells them apart.
    QVERIFY(saved.value("reviews").isArray());
}

void TstProgressTransfer::badImportsAreRefusedAndChangeNothing_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("refusal");
    // Each row's file is made from a real export of the fixture's learner (see the test).
    const struct {
        // The position in this table is the case number in the test's switch, so a row added or
        // moved here needs the same change there.
        const char* name;
        ProgressFile::Refusal r;
    } rows[] = {
        {"garbage", ProgressFile::Refusal::Damaged},
        {"an empty file", ProgressFile::Refusal::Damaged},
        {"the first half of an export", ProgressFile::Refusal::Damaged},
        {"a JSON list", ProgressFile::Refusal::Damaged},
        {"an envelope without its record", ProgressFile::Refusal::Damaged},
        {"another app's progress", ProgressFile::Refusal::OtherApp},
        {"another app under this envelope's type", ProgressFile::Refusal::OtherApp},
        {"the record itself, not an export", ProgressFile::Refusal::OtherApp},
        {"a newer export format", ProgressFile::Refusal::Newer},
        {"a record of a newer version", ProgressFile::Refusal::Newer},
        {"a format version that is text", ProgressFile::Refusal::OutOfRange},
        {"a lesson the course does not have", ProgressFile::Refusal::OutOfRange},
        {"a language outside the five", ProgressFile::Refusal::OutOfRange},
        {"negative XP", ProgressFile::Refusal::OutOfRange},
        {"XP past 32 bits", ProgressFile::Refusal::OutOfRange},
        {"a letter listed twice", ProgressFile::Refusal::OutOfRange},
        {"a setting of the wrong kind", ProgressFile::Refusal::OutOfRange},
        {"a field no record has", ProgressFile::Refusal::OutOfRange},
        {"a log of a million entries", ProgressFile::Refusal::TooManyReviews},
        {"a file far too large", ProgressFile::Refusal::TooLarge},
    };
    for (int i = 0; i < int(std::size(rows)); ++i)
        QTest::newRow(rows[i].name) << i << int(rows[i].r);
}

void TstProgressTransfer::badImportsAreRefusedAndChangeNothing() {
    QFETCH(int, kind);
    QFETCH(int, refusal);
    Learner l;
    const QJsonObject good = l.exported();
    QVERIFY(!good.isEmpty());
    const QByteArray goodBytes = QJsonDocument(good).toJson();
    QByteArray bytes;
    const auto json = [](const QJsonObject& o) { return QJsonDocument(o).toJson(); };
    switch (kind) {
    case 0:
        // The length is given because the bytes begin with a zero: without it the text would end
        // there and this would be the empty file of the next case. It is 3 + 18 + 4 = 25 bytes.
        bytes = QByteArray("\x00\xff\x13not a file of ours\x89PNG", 25);
        break;
    case 1:
        break;
    case 2:
        // Cutting at half leaves the outer object unclosed, so the text no longer parses as JSON.
        bytes = goodBytes.left(goodBytes.size() / 2);
        break;
    case 3:
        bytes = "[1, 2, 3]";
        break;
    case 4: {
        QJsonObject o = good;
        o.remove("record");
        bytes = json(o);
        break;
    }
    case 5:
        bytes = R"({"$type": "Deck", "app": "SomeFlashcards", "cards": [{"front": "ㄱ"}]})";
        break;
    case 6: {
        QJsonObject o = good;
        // The rest of the envelope and the record stay valid, so the app's name alone has to cause
        // the refusal.
        o.insert("app", "SomethingElse");
        bytes = json(o);
        break;
    }
    case 7:
        // The saved file is itself a JSON object holding a good record, but it has no envelope
        // around it.
        bytes = l.t.readUserFile();
        break;
    case 8: {
        QJsonObject o = good;
        o.insert("formatVersion", ProgressFile::FormatVersion + 1);
        bytes = json(o);
        break;
    }
    case 9:
        bytes = json(withRecord(good, [](QJsonObject& r) { r.insert("recordVersion", 99); }));
        break;
    case 10: {
        QJsonObject o = good;
        // The right number as text: it is refused and not converted.
        o.insert("formatVersion", "1");
        bytes = json(o);
        break;
    }
    case 11:
        bytes = json(withRecord(good, [](QJsonObject& r) { r.insert("lessonIndex", 999); }));
        break;
    case 12:
        bytes = json(withRecord(good, [](QJsonObject& r) { r.insert("locIndex", 9); }));
        break;
    case 13:
    case 14:
    case 15:
        // One entry serves three cases. It is a copy, so a changed one must be put back in place
        // of the first: -5, or 1e12, far above the 4,294,967,295 that 32 bits can hold. For case
        // 15 the unchanged copy is appended, which lists the letter twice.
        bytes = json(withRecord(good, [kind](QJsonObject& r) {
            QJsonArray p = r.value("progress").toArray();
            QJsonObject e = p.first().toObject();
            if (kind == 13)
                e.insert("exp", -5);
            else if (kind == 14)
                e.insert("exp", 1e12);
            if (kind == 15)
                p.append(e);
            else
                p.replace(0, e);
            r.insert("progress", p);
        }));
        break;
    case 16:
        bytes = json(withRecord(good, [](QJsonObject& r) {
            QJsonObject s = r.value("settings").toObject();
            s.insert("leftHanded", "yes");
            r.insert("settings", s);
        }));
        break;
    case 17:
        bytes = json(withRecord(good, [](QJsonObject& r) { r.insert("cards", 3); }));
        break;
    case 18: {
        // The smallest entries there are: the count alone refuses it, before any is read.
        QByteArray log = "[";
        // The first entry takes 2 bytes and the other 999,999 take 3 each, which with the two
        // brackets makes 3,000,001, so the buffer never has to grow.
        log.reserve(3 * 1000000 + 2);
        for (int i = 0; i < 1000000; ++i)
            log += i ? ",{}" : "{}";
        log += "]";
        // Compact output has no spaces, so the empty log appears exactly as the text searched for
        // below. The fixture's learner has made no reviews, which is why it is empty.
        QByteArray g = QJsonDocument(good).toJson(QJsonDocument::Compact);
        const QByteArray empty = "\"reviews\":[]";
        QCOMPARE(g.count(empty), 1);
        bytes = g.replace(empty, "\"reviews\":" + log);
        break;
    }
    case 19:
        // Spaces before a JSON value are allowed, so the content is still a good export and its
        // size is the reason left to refuse it.
        bytes = QByteArray(ProgressFile::MaxBytes, ' ') + goodBytes;
        break;
    }
    const QString path = l.file(QStringLiteral("bad.json"));
    write(path, bytes);

    // Taken after the export above, so whatever that wrote is not put down to the import.
    const QByteArray before = l.t.readUserFile();
    const QStringList files = l.dataFiles();
    QSignalSpy refused(&l.transfer, &ProgressTransfer::refused);
    QVERIFY(!l.transfer.importFrom(path));
    QCOMPARE(refused.size(), 1);
    QCOMPARE(refused.first().first().toInt(), refusal);
    // The learner reads why, in their language, and that nothing changed.
    AlertDialog* told = l.lastDialog();
    QVERIFY(told);
    QCOMPARE(told->headerText()->text(), l.app->GetLoc("IMPORT_REFUSED_HEADER"));
    const QString body = told->bodyLabel()->text();
    const QString why = l.app->GetLoc(ProgressFile::refusalTag(ProgressFile::Refusal(refusal)));
    // The message may hold placeholders in angle brackets that the dialog fills in, so the
    // comparison stops at the first one, or covers the whole text when there is none.
    QVERIFY2(body.startsWith(why.left(why.indexOf('<') < 0 ? why.size() : why.indexOf('<'))),
             qPrintable(body));
    QVERIFY(body.endsWith(l.app->GetLoc("IMPORT_NOTHING_CHANGED")));
    // Both the number of entries found and the limit must be named. The larger number does not
    // contain the smaller as text, so each check stands by itself.
    if (kind == 18)
        QVERIFY2(body.contains(QStringLiteral("1,000,000")) &&
                     body.contains(QStringLiteral("10,000")),
                 qPrintable(body));
    // Nothing answered later brings a refused file in.
    l.transfer.confirmImport(1);
    QCOMPARE(l.t.readUserFile(), before);
    QCOMPARE(l.dataFiles(), files);
    QCOMPARE(l.app->GetCharExp(QStringLiteral("ㄱ")), 120);
    QVERIFY(l.t.settings().leftHanded());
}

void TstProgressTransfer::refusedFilesOfTheWrongKind_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("no such file") << "missing";
    QTest::newRow("a folder") << "folder";
    // Opening a FIFO to read normally waits for a writer. An import that did so would hang here,
    // so it has to be refused for its kind first.
    QTest::newRow("a FIFO nobody writes to") << "fifo";
}

void TstProgressTransfer::refusedFilesOfTheWrongKind() {
    QFETCH(QString, kind);
    Learner l;
    const QString path = l.file(QStringLiteral("chosen.json"));
    // The missing file needs no preparation: neither branch runs and the path stays unused.
    if (kind == "folder")
        QVERIFY(QDir().mkpath(path));
    else if (kind == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    const QByteArray before = l.t.readUserFile();
    QSignalSpy refused(&l.transfer, &ProgressTransfer::refused);
    QVERIFY(!l.transfer.importFrom(path));
    QCOMPARE(refused.first().first().toInt(), int(ProgressFile::Refusal::Unreadable));
    QCOMPARE(l.lastDialog()->headerText()->text(), l.app->GetLoc("IMPORT_REFUSED_HEADER"));
    QCOMPARE(l.t.readUserFile(), before);
}

void TstProgressTransfer::exportRefusesTheRecordsOwnFolder() {
    Learner l;
    const QByteArray before = l.t.readUserFile();
    const QStringList files = l.dataFiles();
    // One name is the record's own file and the other is new to the folder, which shows that the
    // folder decides and not just the risk of overwriting. The listing below shows that the new
    // name was not created.
    for (const QString& name : {QStringLiteral("user.dat"), QStringLiteral("progress.json")}) {
        QString error;
        QVERIFY(!l.transfer.exportTo(QDir(l.t.dataDir()).filePath(name), &error));
        QVERIFY(!error.isEmpty());
    }
    QCOMPARE(l.t.readUserFile(), before);
    QCOMPARE(l.dataFiles(), files);
    // Through the dialog's answer the learner is told to choose another place.
    l.transfer.exportChosen(QUrl::fromLocalFile(l.t.userFile()));
    QCOMPARE(l.lastDialog()->headerText()->text(), l.app->GetLoc("EXPORT_FAILED_HEADER"));
    QCOMPARE(l.t.readUserFile(), before);
}

QTEST_MAIN(TstProgressTransfer)
#include "tst_progress_transfer.moc"
