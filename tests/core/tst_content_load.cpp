// The content loader on broken input: a lesson that cannot be loaded keeps its place in the course,
// files that are not small regular files are refused without blocking, and numbers that do not fit
// their fields are load errors rather than undefined conversions.
#include "LogCapture.h"
#include "platform/Assets.h"
#include "platform/Clock.h"

#include "core/Content.h"
#include "platform/Assets.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <cfloat>
#include <cmath>
#include <sys/stat.h>

using namespace sseugi;

// Runs a ContentStore over damaged course data and checks what survives: the list of lessons, the
// error texts and the fallback values. Each test sets the logging filter, points Assets at a
// fixture root, builds its own ContentStore and only then loads, so results cached in one store
// cannot leak into another test. The filter and the root are set through static calls and outlive
// a test, which is why no test relies on what the previous one left. Two fixture trees are used:
// "gaps" holds lessons that fail as a whole, "numbers" holds one character whose fields fail one
// by one. The file type tests work on a temporary copy of "gaps".
class TstContentLoad : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name ending in _data: the table is filled
    // first, then the test body runs once per row.
    void courseKeepsItsShapeWhenALessonFails_data();
    void courseKeepsItsShapeWhenALessonFails();
    void lessonSlotsAreStableAcrossLoads();
    void oneLogLineNamesEachUnavailableLesson();
    void unreadableLessonFilesKeepTheirSlot_data();
    void unreadableLessonFilesKeepTheirSlot();
    void numbersThatDoNotFitAreLoadErrors_data();
    void numbersThatDoNotFitAreLoadErrors();
    void valuesThatDoNotFitFallBackToDefaults();
    void everyLoadedCoordinateIsAFiniteFloat();

private:
    // Being outside the slots section keeps this helper from being run as a test.
    static QStringList problemLines(const ContentStore& store);
};

// Turns the store's problems into text so that a failed search can show what was reported instead.
QStringList TstContentLoad::problemLines(const ContentStore& store) {
    QStringList lines;
    for (const ContentProblem& p : store.problems())
        lines << p.toString();
    return lines;
}

// Copies a fixture course into a temporary folder so that a test can add what cannot be checked
// in (FIFOs, links to devices, very large files).
static bool copyTree(const QString& from, const QString& to) {
    // Only files are listed, so folders come into being through mkpath below and an empty folder
    // is not copied.
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString dst = to + QLatin1Char('/') + QDir(from).relativeFilePath(src);
        // QFile::copy neither creates parent folders nor overwrites, so the folder is made first
        // and the target tree must not already hold the file. The first failure ends the copy and
        // leaves a partial tree.
        if (!QDir().mkpath(QFileInfo(dst).path()) || !QFile::copy(src, dst))
            return false;
    }
    return true;
}

// The index column is the lesson's expected position in the returned list. Working lessons sit
// before, between and after the broken ones, so dropping a failed lesson would shift the later
// rows.
void TstContentLoad::courseKeepsItsShapeWhenALessonFails_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("asset");
    QTest::addColumn<bool>("available");
    QTest::addColumn<QString>("kana");   // of the first character, when available
    QTest::addColumn<QString>("reason"); // words of loadError, when not
    QTest::newRow("before the broken one") << 0 << "Lessons/Hangul/01-first" << true << "a"
                                           << "";
    QTest::newRow("truncated file") << 1 << "Lessons/Hangul/02-truncated" << false << ""
                                    << "is not JSON";
    QTest::newRow("after the broken one keeps its index")
        << 2 << "Lessons/Hangul/03-third" << true << "i"
        << "";
    // The lesson file itself can be read here; the failure comes from a character it refers to.
    // The expected text carries the inner cause, so the error has to be passed up from the
    // character to the lesson.
    QTest::newRow("a character that is missing")
        << 3 << "Lessons/Hangul/04-missing-character" << false << ""
        << "character 2 (Characters/Hangul/gone) could not be loaded: "
           "Characters/Hangul/gone.json: does not exist";
    QTest::newRow("no characters") << 4 << "Lessons/Hangul/05-empty" << false << ""
                                   << "a lesson needs at least one character";
    // One level deeper than the missing character: lesson, then character, then pattern file. One
    // unusable character makes the whole lesson unavailable.
    QTest::newRow("a character whose pattern is truncated")
        << 5 << "Lessons/Hangul/06-broken-pattern" << false << ""
        << "character 1 (Characters/Hangul/u) has no stroke pattern: "
           "Patterns/Hangul/u.json: is not JSON";
    QTest::newRow("last lesson") << 6 << "Lessons/Hangul/07-last" << true << "n"
                                 << "";
}

void TstContentLoad::courseKeepsItsShapeWhenALessonFails() {
    QFETCH(int, index);
    QFETCH(QString, asset);
    QFETCH(bool, available);
    QFETCH(QString, kana);
    QFETCH(QString, reason);
    QLoggingCategory::setFilterRules("sseugi.warning=false");
    Assets::setRoot(SSEUGI_TEST_DATA "/gaps");
    ContentStore store;
    const QList<const LessonData*> lessons = store.loadLessons("Lessons/Hangul");
    // QCOMPARE returns from the test on failure, so this also guards the indexing on the next
    // line.
    QCOMPARE(lessons.size(), 7);
    const LessonData* l = lessons[index];
    QCOMPARE(l->assetPath, asset);
    QCOMPARE(l->available, available);
    if (available) {
        QVERIFY2(l->loadError.isEmpty(), qPrintable(l->loadError));
        QCOMPARE(l->characters.size(), 1);
        QCOMPARE(l->characters[0]->kana, kana);
        // The intro texts count from 1 while the index counts from 0: the row with index 2 expects
        // "intro 3 (en)". This ties the content, not just the path, to its slot.
        QCOMPARE(l->introLoc.value(0), QStringLiteral("intro %1 (en)").arg(index + 1));
    } else {
        QVERIFY2(l->loadError.contains(reason), qPrintable(l->loadError));
        QVERIFY(l->characters.isEmpty());
        // Even a failed lesson has one intro and one outro entry per language, so code that
        // indexes these lists by language stays in range.
        QCOMPARE(l->introLoc.size(), LanguageCount);
        QCOMPARE(l->outroLoc.size(), LanguageCount);
    }
}

void TstContentLoad::lessonSlotsAreStableAcrossLoads() {
    // The flow asks again by path and by folder; an unavailable lesson must stay the same record
    // and not be read (or reported) a second time.
    QLoggingCategory::setFilterRules("sseugi.warning=false");
    Assets::setRoot(SSEUGI_TEST_DATA "/gaps");
    ContentStore store;
    const auto first = store.loadLessons("Lessons/Hangul");
    const size_t problems = store.problems().size();
    const auto again = store.loadLessons("Lessons/Hangul");
    // The lists hold pointers, so this compares identity: the second load must return the same
    // records, not equal copies.
    QCOMPARE(again, first);
    QCOMPARE(store.lesson("Lessons/Hangul/02-truncated"), first[1]);
    // An unchanged count shows that the second load and the lookup by path added no further
    // problems.
    QCOMPARE(store.problems().size(), problems);
}

void TstContentLoad::oneLogLineNamesEachUnavailableLesson() {
    // Warnings are needed here because the log lines are what is tested. The filter has to be open
    // before loadLessons runs, and it is closed again as soon as the load is done.
    QLoggingCategory::setFilterRules("sseugi.warning=true");
    Assets::setRoot(SSEUGI_TEST_DATA "/gaps");
    test::LogCapture log;
    ContentStore store;
    const auto lessons = store.loadLessons("Lessons/Hangul");
    QLoggingCategory::setFilterRules("sseugi.warning=false");
    for (const LessonData* l : lessons) {
        // Asset paths carry no extension but the log names the file, so the suffix is added before
        // searching.
        const QString file = l->assetPath + QStringLiteral(".json");
        QStringList naming;
        for (const QString& line : log.lines())
            if (line.contains(file))
                naming << line;
        if (l->available) {
            QVERIFY2(naming.isEmpty(), qPrintable(naming.join('\n')));
            continue;
        }
        // Exactly one line, so a failure reported at two levels would be caught here as well as a
        // silent one.
        QCOMPARE(naming.size(), 1);
        QCOMPARE(naming[0], QStringLiteral("lesson unavailable: %1: %2").arg(file, l->loadError));
    }
}

// The kind column selects which odd entry the test creates; the reason is the part of loadError
// that must appear.
void TstContentLoad::unreadableLessonFilesKeepTheirSlot_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("FIFO") << "fifo"
                          << "is a FIFO, not a regular file";
    QTest::newRow("link to /dev/zero") << "zero"
                                       << "is a character device, not a regular file";
    QTest::newRow("folder") << "folder"
                            << "is a directory, not a regular file";
    QTest::newRow("too large")
        << "large" << QStringLiteral("more than the limit of %1 bytes").arg(Assets::MaxFileBytes);
    QTest::newRow("dangling link") << "dangling"
                                   << "does not exist";
}

void TstContentLoad::unreadableLessonFilesKeepTheirSlot() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QLoggingCategory::setFilterRules("sseugi.warning=false");
    QTemporaryDir dir;
    QVERIFY(copyTree(SSEUGI_TEST_DATA "/gaps", dir.path()));
    // Sorts between 02-truncated and 03-third.
    const QString entry = dir.filePath("Lessons/Hangul/02a-odd.json");
    // mkfifo is a POSIX call that takes the file name as bytes in the system's encoding, not a
    // QString.
    const QByteArray name = QFile::encodeName(entry);
    if (kind == "fifo") {
        // Nothing ever opens the writing end, so a loader that did a plain blocking open for
        // reading would hang here instead of failing.
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
    } else if (kind == "zero") {
        QVERIFY(QFile::link("/dev/zero", entry));
    } else if (kind == "folder") {
        QVERIFY(QDir().mkdir(entry));
    } else if (kind == "dangling") {
        // The target is never created, so the entry is listed in the folder but leads nowhere. It
        // must still take up a slot.
        QVERIFY(QFile::link(dir.filePath("nothing.json"), entry));
    } else {
        QFile f(entry);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A valid record, padded with spaces past the bound.
        f.write("{\"type\": \"LessonData\", \"characters\": [\"Characters/Hangul/a\"]}");
        // The file ends up larger than MaxFileBytes by the length of the record. JSON allows
        // trailing spaces, so size is the only ground for refusal. The file is closed and flushed
        // when f leaves this block, before the load.
        f.write(QByteArray(Assets::MaxFileBytes, ' '));
    }
    Assets::setRoot(dir.path());
    ContentStore store;
    const auto lessons = store.loadLessons("Lessons/Hangul");
    // Seven lessons from the fixture plus the added one. The new entry takes index 2 and moves
    // 03-third from 2 to 3.
    QCOMPARE(lessons.size(), 8);
    QCOMPARE(lessons[2]->assetPath, QStringLiteral("Lessons/Hangul/02a-odd"));
    QVERIFY(!lessons[2]->available);
    QVERIFY2(lessons[2]->loadError.contains(reason), qPrintable(lessons[2]->loadError));
    QCOMPARE(lessons[3]->assetPath, QStringLiteral("Lessons/Hangul/03-third"));
    QVERIFY(lessons[3]->available);
}

// All rows describe problems from loading a single character. They are spread over its own file,
// its pattern and a primitive, so each row names the file it expects.
void TstContentLoad::numbersThatDoNotFitAreLoadErrors_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("words");
    const QString c = QStringLiteral("Characters/Hangul/big.json");
    const QString p = QStringLiteral("Patterns/Hangul/big.json");
    const QString pr = QStringLiteral("Primitives/p.json");
    QTest::newRow("a text too many") << c << "keywordLoc"
                                     << "must hold exactly 5 texts, has 6";
    QTest::newRow("enum past its last value") << c << "partOfSpeech"
                                              << "must be 0..3, not 7";
    // 2147483648 is INT_MAX plus one, the smallest value that must be refused at the upper end;
    // the row below the range uses INT_MIN minus one in the same way.
    QTest::newRow("just past the 32-bit range")
        << c << "kanaSet"
        << "2147483648 is outside the range of a 32-bit integer";
    QTest::newRow("far past the 32-bit range")
        << c << "lessonIndex"
        << "10000000000 is outside the range of a 32-bit integer";
    QTest::newRow("fraction") << c << "characterIndex"
                              << "must be a whole number, not 1.5";
    QTest::newRow("below the 32-bit range")
        << c << "primStrokes[0].strokeIndex"
        << "-2147483649 is outside the range of a 32-bit integer";
    QTest::newRow("fraction in a nested record") << c << "primStrokes[1].startPoint"
                                                 << "must be a whole number, not 0.25";
    QTest::newRow("beyond 64 bits in a nested record")
        << c << "primStrokes[1].endPoint"
        << "is outside the range of a 32-bit integer";
    // 4294967296 is 2 to the power 32, which would become 0 if cut to 32 bits. That equals the
    // fallback value, so only the reported problem tells a refusal from a silent wrap.
    QTest::newRow("beyond 32 bits in a primitive")
        << pr << "sheetIndex"
        << "4294967296 is outside the range of a 32-bit integer";
    // The largest float is about 3.4e38. 1e39 is a valid double, so the check has to come before
    // narrowing, as converting an out-of-range double to float is undefined.
    QTest::newRow("coordinate beyond float")
        << p << "strokes[0].points[1]"
        << "x 1e+39 is beyond the range of a single-precision float";
    QTest::newRow("coordinate far beyond float")
        << p << "strokes[0].points[2]"
        << "y -1e+308 is beyond the range of a single-precision float";
    QTest::newRow("coordinate as a string") << p << "strokes[0].points[3]"
                                            << "must be [x, y] with two numbers";
    QTest::newRow("flag as a word") << p << "strokes[0].closedLine"
                                    << "must be true or false";
    QTest::newRow("flag as a number") << p << "strokes[1].closedLine"
                                      << "must be true or false";
    QTest::newRow("pattern flag as a number") << p << "useLinesOrder"
                                              << "must be true or false";
    QTest::newRow("pattern flag as a word") << p << "useLinesDirections"
                                            << "must be true or false";
    QTest::newRow("primitive flag as a string") << pr << "showInStory"
                                                << "must be true or false";
    QTest::newRow("primitive flag as null") << pr << "isReversed"
                                            << "must be true or false";
}

void TstContentLoad::numbersThatDoNotFitAreLoadErrors() {
    QFETCH(QString, file);
    QFETCH(QString, field);
    QFETCH(QString, words);
    QLoggingCategory::setFilterRules("sseugi.warning=false");
    Assets::setRoot(SSEUGI_TEST_DATA "/numbers");
    ContentStore store;
    // Bad fields do not make the character itself fail: a record comes back and the problems are
    // listed beside it.
    QVERIFY(store.character("Characters/Hangul/big"));
    const auto& problems = store.problems();
    const bool found = std::any_of(problems.begin(), problems.end(), [&](const ContentProblem& p) {
        // File and field must match exactly, while the message only has to contain the words, so a
        // right message on the wrong field does not count.
        return p.file == file && p.field == field && p.message.contains(words);
    });
    QVERIFY2(found, qPrintable(problemLines(store).join('\n')));
}

void TstContentLoad::valuesThatDoNotFitFallBackToDefaults() {
    QLoggingCategory::setFilterRules("sseugi.warning=false");
    Assets::setRoot(SSEUGI_TEST_DATA "/numbers");
    ContentStore store;
    const CharacterData* c = store.character("Characters/Hangul/big");
    QVERIFY(c);
    // The file has six texts for five places; five remain rather than the whole list being
    // dropped.
    QCOMPARE(c->keywordLoc, (QStringList{"en", "it", "pt", "fr", "es"}));
    QCOMPARE(c->partOfSpeech, PartOfSpeech::Vowel);
    QCOMPARE(c->kanaSet, KanaSet::Hiragana);
    QCOMPARE(c->lessonIndex, 0);
    QCOMPARE(c->characterIndex, 0);
    QCOMPARE(c->primStrokes.size(), 3);
    QCOMPARE(c->primStrokes[0].strokeIndex, 0);
    QCOMPARE(c->primStrokes[1].startPoint, 0);
    QCOMPARE(c->primStrokes[1].endPoint, 0);
    // The ends of the range are still whole 32-bit numbers.
    QCOMPARE(c->primStrokes[2].startPoint, INT_MIN);
    // The accepted ends lie one step inside the values refused elsewhere in this record:
    // 2147483647 against 2147483648, and -2147483648 against -2147483649.
    QCOMPARE(c->primStrokes[2].endPoint, INT_MAX);
    QVERIFY(c->primitives.size() == 1);
    QCOMPARE(c->primitives[0]->sheetIndex, 0);
    QCOMPARE(c->primitives[0]->showInStory, false);
}

void TstContentLoad::everyLoadedCoordinateIsAFiniteFloat() {
    QLoggingCategory::setFilterRules("sseugi.warning=false");
    Assets::setRoot(SSEUGI_TEST_DATA "/numbers");
    ContentStore store;
    const StrokePattern* p = store.pattern("Patterns/Hangul/big");
    QVERIFY(p);
    // QCOMPARE needs the same type on both sides, hence the size_t.
    QCOMPARE(p->strokes.size(), size_t(2));
    // The points that fit a float stay, in order; the others are left out.
    const std::vector<StrokePoint> want{{0, 0}, {3.4e38f, -3.4e38f}, {1, 1}};
    QVERIFY(p->strokes[0].points == want);
    // Covers the second stroke too, whose points are not compared one by one.
    for (const StrokeLine& s : p->strokes)
        for (const StrokePoint& pt : s.points)
            QVERIFY(std::isfinite(pt.x) && std::isfinite(pt.y) && std::fabs(pt.x) <= FLT_MAX &&
                    std::fabs(pt.y) <= FLT_MAX);
    // The file has a word in this flag; it reads as false and the stroke with its remaining points
    // is kept.
    QCOMPARE(p->strokes[0].closedLine, false);
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc include that follows is
// required because the Q_OBJECT class is declared in a source file rather than a header.
QTEST_GUILESS_MAIN(TstContentLoad)
#include "tst_content_load.moc"
