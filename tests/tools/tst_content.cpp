// The content checker over the fixture courses and the shipped course, and the command around it.
#include "LogCapture.h"
#include "platform/Assets.h"
#include "platform/Clock.h"

#include "core/ContentChecker.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <sys/stat.h>

using namespace sseugi;

// Checks fixture trees and the shipped course with the content checker and compares the problems
// returned with the expected file, field and wording; other tests start the sseugi-content and
// sseugi-match executables and look at exit status and output. A slot ending in _data fills a
// table, and Qt Test then calls the slot of the same name without that suffix once per row, where
// QFETCH reads the columns by name. Tests that need a fault of their own copy the fixture course
// into a temporary folder and alter the copy, so the source tree stays as it was and no test
// depends on another having run. The logging filter set in initTestCase holds for the whole run.
class TstContent : public QObject {
    Q_OBJECT

private slots:
    // The loader's own warnings would only repeat what the checker returns.
    void initTestCase() { QLoggingCategory::setFilterRules("sseugi.warning=false"); }
    void fixtureIsClean();
    void brokenContentIsReportedByFileAndField_data();
    void brokenContentIsReportedByFileAndField();
    void brokenKanaContentIsNamed_data();
    void brokenKanaContentIsNamed();
    void shippedCourseFollowsEveryRule();
    void courseRulesCatchAnIncompleteCourse();
    void kanaRulesHoldPerScript_data();
    void kanaRulesHoldPerScript();
    void dumpResolvesPatternsAndReferences();
    void commandExitStatus_data();
    void commandExitStatus();
    void filesThatAreNotContentAreReportedNotRead_data();
    void filesThatAreNotContentAreReportedNotRead();
    void toolsExplainTheirUsage_data();
    void toolsExplainTheirUsage();
    void brokenVariantIsNamed_data();
    void brokenVariantIsNamed();
    void writableWordsByLesson();
};

// The baseline for the tests that alter a copy of this course. The course rules are off, because
// the fixture teaches only a few letters and breaks them, as courseRulesCatchAnIncompleteCourse
// shows.
void TstContent::fixtureIsClean() {
    const auto problems = ContentChecker::check(SSEUGI_TEST_DATA "/course", {false});
    QStringList lines;
    for (const auto& p : problems)
        lines << p.toString();
    // The joined problems are the failure message, so a single run shows all of them and not just
    // that there were some.
    QVERIFY2(problems.empty(), qPrintable(lines.join('\n')));
}

// Each row is one fault that the "broken" tree holds, and all rows check that same tree. A row
// stays valid when further faults are added to the tree, but mending one of the files breaks the
// row that names it.
void TstContent::brokenContentIsReportedByFileAndField_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("words");
    QTest::newRow("not JSON") << "Characters/Hangul/bad.json"
                              << ""
                              << "is not JSON";
    QTest::newRow("record of the wrong type") << "Lessons/Hangul/03.json"
                                              << "type"
                                              << "LessonData";
    QTest::newRow("lesson without characters") << "Lessons/Hangul/02.json"
                                               << "characters"
                                               << "at least one character";
    // A reference that leads nowhere is reported on the file that refers, under the member holding
    // the reference, because the file it points to is not there to be named.
    QTest::newRow("missing reference") << "Characters/Hangul/g.json"
                                       << "primitives"
                                       << "could not be loaded";
    QTest::newRow("four texts") << "Characters/Hangul/g.json"
                                << "keywordLoc"
                                << "exactly 5 texts";
    QTest::newRow("path out of the content") << "Characters/Hangul/n.json"
                                             << "spokenExample1_AudioClip"
                                             << "not a valid asset path";
    QTest::newRow("stroke of one point") << "Patterns/Hangul/g.json"
                                         << "strokes[0].points"
                                         << "at least two points";
    QTest::newRow("stroke index out of range") << "Characters/Hangul/g.json"
                                               << "primStrokes[0]"
                                               << "strokeIndex 3";
    QTest::newRow("points out of range") << "Characters/Hangul/n.json"
                                         << "primStrokes[0]"
                                         << "outside 0..1";
    QTest::newRow("primitive lines per language") << "Characters/Hangul/g.json"
                                                  << "richPrimsLoc"
                                                  << "5 × 2";
    QTest::newRow("keyword shorter than romaji") << "Characters/Hangul/g.json"
                                                 << "keyword"
                                                 << "shorter";
    // Two files share the value here; the row also pins which of them carries the report.
    QTest::newRow("duplicate kana") << "Characters/Hangul/n.json"
                                    << "kana"
                                    << "also the kana";
    QTest::newRow("duplicate pattern id") << "Patterns/Hangul/n.json"
                                          << "id"
                                          << "also the id";
    // The text table has no members, so the field is the tag itself, or the line number when the
    // row is too short, as in the next row.
    QTest::newRow("duplicate tag") << "Localisation/TextStrings.tsv"
                                   << "A"
                                   << "more than once";
    QTest::newRow("short row") << "Localisation/TextStrings.tsv"
                               << "line 4"
                               << "2 cells";
}

// File and field must match exactly, while the message need only contain the given words, so the
// rest of its wording can change without touching the table.
void TstContent::brokenContentIsReportedByFileAndField() {
    QFETCH(QString, file);
    QFETCH(QString, field);
    QFETCH(QString, words);
    const auto problems = ContentChecker::check(SSEUGI_TEST_DATA "/broken", {false});
    const bool found = std::any_of(problems.begin(), problems.end(), [&](const ContentProblem& p) {
        return p.file == file && p.field == field && p.message.contains(words);
    });
    QStringList lines;
    for (const auto& p : problems)
        lines << p.toString();
    QVERIFY2(found, qPrintable(lines.join('\n')));
}

namespace {
// value with the member or element at path (keys and indices, '/' between) set to to, or taken
// out when to is undefined.
QJsonValue withValueAt(const QJsonValue& value, QStringList path, const QJsonValue& to) {
    // The end of the recursion: the path is used up, so the new value replaces whatever stood
    // here.
    if (path.isEmpty())
        return to;
    // path is passed by value, so taking the first key shortens only this call's copy.
    const QString key = path.takeFirst();
    if (value.isArray()) {
        QJsonArray a = value.toArray();
        // An index equal to the size appends: strokes/2 on a pattern with strokes 0 and 1 adds a
        // third one. A larger index would be out of range for a[i], so rows must not use one. A
        // key that is not a number turns into 0.
        const qsizetype i = key.toInt();
        // Taking out is done by the container that holds the member, one level before the path
        // would be empty.
        if (path.isEmpty() && to.isUndefined())
            a.removeAt(i);
        else if (i == a.size())
            a.append(withValueAt({}, path, to));
        else
            a[i] = withValueAt(a[i], path, to);
        // The array is a copy of the one in the document. The change reaches the document only
        // because each caller up the recursion stores the returned value in its own container.
        return a;
    }
    // toObject() gives an empty object for a missing or plain value, so a path through a member
    // that does not exist creates it and does not fail. A mistyped path therefore shows itself
    // only later, when the expected problem line is not printed.
    QJsonObject o = value.toObject();
    if (path.isEmpty() && to.isUndefined())
        o.remove(key);
    else
        o[key] = withValueAt(o.value(key), path, to);
    return o;
}

// Rebuilds the tree by relative paths and stops at the first failure. The target must be fresh,
// because QFile::copy refuses to overwrite. Only files are listed, so an empty folder in the
// source is not carried over.
bool copyFixture(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString dst = QDir(to).filePath(QDir(from).relativeFilePath(src));
        if (!QDir().mkpath(QFileInfo(dst).path()) || !QFile::copy(src, dst))
            return false;
    }
    return true;
}

// Gives the problems in the printed form that the tables hold. Tests call it before and after
// altering dir, to show that a line comes from their change.
QStringList problemLines(const QString& dir, bool courseRules) {
    QStringList lines;
    for (const ContentProblem& p : ContentChecker::check(dir, {courseRules}))
        lines << p.toString();
    return lines;
}
} // namespace

// Each row makes one change to a fresh copy of the fixture course and gives the complete line
// expected from it, so punctuation and numbering count. The "remove" change does not use the value
// column, and the two folder changes use neither at nor value.
void TstContent::brokenKanaContentIsNamed_data() {
    QTest::addColumn<QString>("change"); // "set", "remove", "empty folder", "file for folder"
    QTest::addColumn<QString>("target"); // a file of the fixture course, or a folder
    QTest::addColumn<QString>("at");     // the member changed, '/' between keys and indices
    QTest::addColumn<QString>("value");  // JSON
    QTest::addColumn<bool>("courseRules");
    QTest::addColumn<QString>("line"); // the problem line the checker must print
    const QString a = "Characters/Hiragana/a.json", l1 = "Lessons/Hiragana/01-first.json";
    // The path strokes/0/points/1 used for the change appears in the report as
    // strokes[0].points[1]; both count from 0.
    QTest::newRow("a pattern point right of the unit square")
        << "set"
        << "Patterns/Hiragana/a.json"
        << "strokes/0/points/1"
        << "[1.2, 0.5]" << false
        << "Patterns/Hiragana/a.json: strokes[0].points[1]: (1.2, 0.5) is outside the unit "
           "square 0..1";
    QTest::newRow("a pattern point below the unit square")
        << "set"
        << "Patterns/Katakana/ka.json"
        << "strokes/1/points/0"
        << "[0.5, -0.01]" << false
        << "Patterns/Katakana/ka.json: strokes[1].points[0]: (0.5, -0.01) is outside the unit "
           "square 0..1";
    QTest::newRow("a Hangul letter in a hiragana lesson")
        << "set" << l1 << "characters/1"
        << "\"Characters/Hangul/a\"" << false
        << l1 + ": characters[1]: 'ㅏ' (Characters/Hangul/a) is not a hiragana letter";
    QTest::newRow("a katakana in a hiragana lesson")
        << "set" << l1 << "characters/0"
        << "\"Characters/Katakana/ka\"" << false
        << l1 + ": characters[0]: 'カ' (Characters/Katakana/ka) is not a hiragana letter";
    // The letter's file is changed but the report falls on the lesson: the kana is judged against
    // the script of the lesson that teaches it.
    QTest::newRow("a Latin letter as a kana")
        << "set"
        << "Characters/Hiragana/i.json"
        << "kana"
        << "\"i\"" << false
        << l1 + ": characters[1]: 'i' (Characters/Hiragana/i) is not a hiragana letter";
    QTest::newRow("a hiragana in a katakana lesson")
        << "set"
        << "Lessons/Katakana/01-first.json"
        << "characters/1"
        << "\"Characters/Hiragana/ka\"" << false
        << "Lessons/Katakana/01-first.json: characters[1]: 'か' (Characters/Hiragana/ka) is not a "
           "katakana letter";
    // characters/1 becomes the letter that characters/0 already is. The later place is reported
    // and the earlier one named.
    QTest::newRow("the same letter twice in a lesson")
        << "set" << l1 << "characters/1"
        << "\"Characters/Hiragana/a\"" << false
        << l1 + ": characters[1]: 'あ' is also characters[0]: a letter is taught once in a lesson";
    // As within one lesson, the second lesson to teach the letter gets the report and the first is
    // named in it.
    QTest::newRow("the same letter in two lessons")
        << "set"
        << "Lessons/Hiragana/02-second.json"
        << "characters/0"
        << "\"Characters/Hiragana/a\"" << false
        << "Lessons/Hiragana/02-second.json: characters[0]: Characters/Hiragana/a is also taught "
           "in " +
               l1;
    QTest::newRow("empty romaji") << "set" << a << "romaji"
                                  << "\"\"" << false << a + ": romaji: is missing or empty";
    // A member that is absent and one that is empty give the same line, so this row and the one
    // before share their expectation.
    QTest::newRow("no romaji") << "remove" << a << "romaji"
                               << "" << false << a + ": romaji: is missing or empty";
    QTest::newRow("a kana of two letters")
        << "set" << a << "kana"
        << "\"あい\"" << false << a + ": kana: 'あい' is 2 characters; a letter is one";
    // か followed by the combining mark U+3099 looks like が but is two characters, and no composing
    // is done before counting. The doubled backslash leaves the escape for the JSON parser, while
    // the expected line holds the mark itself.
    QTest::newRow("a kana with a combining voiced mark")
        << "set"
        << "Characters/Hiragana/ka.json"
        << "kana"
        << "\"か\\u3099\"" << false
        << QStringLiteral("Characters/Hiragana/ka.json: kana: 'か\u3099' is 2 characters; a "
                          "letter is one");
    // The one row of this table that turns the course rules on: an empty lesson folder is a fault
    // only for a course that is meant to be complete.
    QTest::newRow("a script's lesson folder emptied")
        << "empty folder"
        << "Lessons/Katakana"
        << ""
        << "" << true << "Lessons/Katakana: has no lessons, but the course teaches Katakana";
    QTest::newRow("a script's lesson folder replaced by a file")
        << "file for folder"
        << "Lessons/Hiragana"
        << ""
        << "" << false << "Lessons/Hiragana: is a file, not a folder of lessons";
    // Lesson indices count from 0 within a script, so 02-second.json is lesson 1 and its
    // characters must say 1.
    QTest::newRow("a lesson index that is not its lesson's")
        << "set"
        << "Characters/Hiragana/u.json"
        << "lessonIndex"
        << "0" << false
        << "Characters/Hiragana/u.json: lessonIndex: is 0, but the character is taught in lesson "
           "1 (Lessons/Hiragana/02-second.json)";
    // characterIndex counts from 0 within the lesson; the second letter of the lesson is
    // characters[1], and 3 contradicts that.
    QTest::newRow("a character index that is not its place")
        << "set"
        << "Characters/Katakana/ka.json"
        << "characterIndex"
        << "3" << false
        << "Characters/Katakana/ka.json: characterIndex: is 3, but the character is characters[1] "
           "of Lessons/Katakana/01-first.json";
    QTest::newRow("a bold text left open")
        << "set" << a << "richStory"
        << "\"A <b>bold start\"" << false << a + ": richStory: <b> is not closed";
    QTest::newRow("a colour closed that was never opened")
        << "set" << a << "richStoryLoc/2"
        << "\"plain</color>\"" << false << a + ": richStoryLoc[2]: </color> closes no open tag";
    // Tags must close innermost first. Here the colour is closed while the bold tag opened inside
    // it is still open, which is a different fault from one never closed or never opened.
    QTest::newRow("tags closed across each other")
        << "set" << a << "richKeywordLoc/4"
        << "\"<color=#112233><b>a</color></b>\"" << false
        << a + ": richKeywordLoc[4]: </color> closes <b>, which is still open inside it";
    // The quotes are escaped twice, once for C++ and once for the JSON string, so the text itself
    // holds name="prim_line". The colour is closed properly and only the nobr tag is left open.
    QTest::newRow("an unclosed no-break around a picture")
        << "set" << a << "richPrims/0"
        << "\"<nobr><color=#3366CC><sprite name=\\\"prim_line\\\" tint=1></color> line\"" << false
        << a + ": richPrims[0]: <nobr> is not closed";
    // The pattern has strokes 0 and 1, so setting index 2 appends a third. The count is compared
    // with the number of strokes the letter's own record gives.
    QTest::newRow("a pattern of more strokes than its letter")
        << "set"
        << "Patterns/Hiragana/i.json"
        << "strokes/2"
        << R"({"points": [[0.5, 0.5], [0.6, 0.4]], "closedLine": false})" << false
        << "Patterns/Hiragana/i.json: strokes: has 3 strokes; い (Characters/Hiragana/i.json) is "
           "written in 2";
}

// Runs one row: copy the fixture, make sure the line is not printed yet, make the change, then
// look for exactly that line. The check beforehand keeps a row from passing on a fault the fixture
// had all along.
void TstContent::brokenKanaContentIsNamed() {
    QFETCH(QString, change);
    QFETCH(QString, target);
    QFETCH(QString, at);
    QFETCH(QString, value);
    QFETCH(bool, courseRules);
    QFETCH(QString, line);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(copyFixture(SSEUGI_TEST_DATA "/course", dir.path()));
    // The fault is the change's: the fixture as it stands does not have it.
    QVERIFY2(!problemLines(dir.path(), courseRules).contains(line), qPrintable(line));

    const QString path = dir.filePath(target);
    if (change == "empty folder" || change == "file for folder") {
        // Both folder changes begin by removing the folder with its lessons. After that either a
        // file takes its name or an empty folder is put back.
        QVERIFY(QDir(path).removeRecursively());
        if (change == "file for folder") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.write("{\"type\": \"LessonData\"}") > 0);
        } else {
            QVERIFY(QDir().mkpath(path));
        }
    } else {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QJsonDocument doc = QJsonDocument::fromJson(f.readAll());
        // An open QFile cannot be opened again, so it is closed here before being reopened for
        // writing below.
        f.close();
        QVERIFY(doc.isObject());
        QJsonValue to; // undefined: taken out
        if (change == "set") {
            QJsonParseError error;
            // The value is wrapped in an array because QJsonDocument parses only an object or an
            // array at the top level: the plain value 0 is parsed as [0] and taken out again as
            // the first element.
            const QJsonDocument v = QJsonDocument::fromJson(("[" + value + "]").toUtf8(), &error);
            QVERIFY2(v.isArray(), qPrintable(error.errorString()));
            to = v.array().first();
        }
        const QJsonValue changed = withValueAt(doc.object(), at.split('/'), to);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // f goes out of scope at the end of this block, which flushes and closes it before the
        // checker reads the file.
        QVERIFY(f.write(QJsonDocument(changed.toObject()).toJson()) > 0);
    }
    const QStringList lines = problemLines(dir.path(), courseRules);
    // On failure the message shows the expected line above everything that was printed, so a small
    // difference in wording is easy to find.
    QVERIFY2(lines.contains(line), qPrintable(line + "\n--- printed:\n" + lines.join('\n')));
}

// The course rules are on here: the shipped course has to be complete as well as well formed, so a
// letter left out or a missing clip fails this test.
void TstContent::shippedCourseFollowsEveryRule() {
    const auto problems = ContentChecker::check(SSEUGI_CONTENT_DIR, {true});
    QStringList lines;
    for (const auto& p : problems)
        lines << p.toString();
    QVERIFY2(problems.empty(), qPrintable(lines.join('\n')));
}

void TstContent::courseRulesCatchAnIncompleteCourse() {
    // The fixture teaches a handful of letters, ㄱ twice, and has no clips.
    const auto problems = ContentChecker::check(SSEUGI_TEST_DATA "/course", {true});
    // Looks in the whole printed line, so the words may run across file, field and message, as the
    // STORY_TITLE case does.
    auto has = [&](const QString& words) {
        return std::any_of(problems.begin(), problems.end(),
                           [&](const ContentProblem& p) { return p.toString().contains(words); });
    };
    // Each letter is to be taught once, and both ways of missing that are tried: ㄱ stands in the
    // first and third lessons, and ㅎ in none.
    QVERIFY(has("the letter ㄱ is taught 2 times"));
    QVERIFY(has("the letter ㅎ is taught 0 times"));
    QVERIFY(has("no speech clip Audio/Speech/g.opus"));
    QVERIFY(has("Localisation/TextStrings.tsv: STORY_TITLE: the tag is missing"));
}

// Rows with reported false guard against reporting too much. Such a row passes when nothing starts
// with its line, so its wording has to be kept in step with the matching true row, or it would no
// longer test anything.
void TstContent::kanaRulesHoldPerScript_data() {
    QTest::addColumn<QString>("line"); // the start of a problem line
    QTest::addColumn<bool>("reported");
    // The fixture's kana share romanisations across scripts and have a few faults each.
    QTest::newRow("romaji twice in one script")
        << "Characters/Hiragana/small_a.json: romaji: 'a' is also the romaji of "
           "Characters/Hiragana/a.json"
        << true;
    // Romaji must be unique within a script only: あ and its katakana twin are both 'a', and so is
    // a Hangul letter in the next row.
    QTest::newRow("katakana twin of a hiragana")
        << "Characters/Katakana/a.json: romaji: 'a' is also" << false;
    QTest::newRow("Hangul letter of a kana's romaji")
        << "Characters/Hangul/a.json: romaji: 'a' is also" << false;
    // 11 is the first count beyond the allowed 1 to 10.
    QTest::newRow("too many strokes")
        << "Patterns/Katakana/ki.json: strokes: has 11 strokes; a kana has 1 to 10" << true;
    // The stroke range is checked on the pattern itself, so a pattern that no character refers to
    // is reported too.
    QTest::newRow("too many strokes, before any record draws it")
        << "Patterns/Hiragana/orphan.json: strokes: has 11 strokes" << true;
    QTest::newRow("strokes within the range") << "Patterns/Hiragana/a.json: strokes" << false;
    QTest::newRow("a Hangul pattern is not a kana's") << "Patterns/Hangul/a.json: strokes" << false;
    // A kana's clip is found by its romaji in the Kana folder, 'ki' giving Kana/ki.opus. Twins in
    // the two scripts therefore share one clip, which the next row relies on.
    QTest::newRow("kana without its clip")
        << "Characters/Katakana/ki.json: romaji: no speech clip Audio/Speech/Kana/ki.opus" << true;
    QTest::newRow("kana speaking with its twin's clip")
        << "Characters/Katakana/a.json: romaji: no speech clip" << false;
    QTest::newRow("kana with its clip")
        << "Characters/Hiragana/a.json: romaji: no speech clip" << false;
    // Hangul clips lie directly in Audio/Speech, apart from the Kana folder, so a kana clip of the
    // same romaji does not count for the letter.
    QTest::newRow("a kana clip does not speak a Hangul letter")
        << "Characters/Hangul/o.json: romaji: no speech clip Audio/Speech/o.opus" << true;
    QTest::newRow("Hangul letter with its clip")
        << "Characters/Hangul/a.json: romaji: no speech clip" << false;
    QTest::newRow("new primitive the character is not built from")
        << "Characters/Katakana/ki.json: newPrims: Primitives/hook is not among" << true;
    // The report falls on the primitive, which is where the id has to be filled in, and names a
    // character that suffers from it.
    QTest::newRow("primitive without a picture")
        << "Primitives/blank.json: id: is empty, so Characters/Katakana/a.json has no picture"
        << true;
    QTest::newRow("primitive nobody uses")
        << "Primitives/spare.json: no character is built from this primitive" << true;
    QTest::newRow("primitive in use") << "Primitives/hook.json: no character" << false;
}

void TstContent::kanaRulesHoldPerScript() {
    QFETCH(QString, line);
    QFETCH(bool, reported);
    const auto problems = ContentChecker::check(SSEUGI_TEST_DATA "/kana", {true});
    QStringList lines;
    for (const auto& p : problems)
        lines << p.toString();
    const bool found = std::any_of(lines.begin(), lines.end(),
                                   [&](const QString& l) { return l.startsWith(line); });
    // Equality serves both kinds of row: a line that must appear and one that must not.
    QVERIFY2(found == reported, qPrintable(lines.join('\n')));
}

// The dump writes out what a reference points to in place of its path, so a character's pattern
// and the strokes in it can be reached without opening another file.
void TstContent::dumpResolvesPatternsAndReferences() {
    const QJsonObject scripts =
        ContentChecker::dump(SSEUGI_TEST_DATA "/course").object().value("scripts").toObject();
    const QJsonArray hangul = scripts.value("Hangul").toArray();
    QCOMPARE(hangul.size(), 3);
    // The second character of the second lesson; lessons and characters keep their taught order in
    // the dump, so reordering the fixture changes these indices.
    const QJsonObject ng = hangul[1].toObject().value("characters").toArray()[1].toObject();
    QCOMPARE(ng.value("kana").toString(), QStringLiteral("ㅇ"));
    const QJsonObject pattern = ng.value("gesturePattern").toObject();
    QCOMPARE(pattern.value("id").toString(), QStringLiteral("hangul_ng"));
    // ㅇ is the case used because its stroke is a closed ring, so the flag being true shows that it
    // was carried over and not left at a default of false.
    QVERIFY(pattern.value("strokes").toArray()[0].toObject().value("closedLine").toBool());
    QCOMPARE(pattern.value("strokes").toArray()[0].toObject().value("points").toArray().size(), 8);
    QCOMPARE(scripts.value("Hiragana").toArray().size(), 2);
}

// The status tells three outcomes apart: 0 when the work was done and no problem found, 1 when the
// check found problems, 2 when the command could not do its work because of a missing folder or
// wrong usage.
void TstContent::commandExitStatus_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("output");
    QTest::newRow("clean") << QStringList{"check", "--no-course-rules", SSEUGI_TEST_DATA "/course"}
                           << 0 << "content ok";
    QTest::newRow("broken")
        << QStringList{"check", "--no-course-rules", SSEUGI_TEST_DATA "/broken"} << 1
        << "Patterns/Hangul/g.json: strokes[0].points: a stroke needs at least two points";
    QTest::newRow("no folder") << QStringList{"check", SSEUGI_TEST_DATA "/nothing-here"} << 2 << "";
    QTest::newRow("bad usage") << QStringList{"frobnicate"} << 2 << "";
    QTest::newRow("dump") << QStringList{"dump", SSEUGI_TEST_DATA "/course"} << 0
                          << "\"hangul_ng\"";
    QTest::newRow("unavailable lesson")
        << QStringList{"check", "--no-course-rules", SSEUGI_TEST_DATA "/gaps"} << 1
        << "Lessons/Hangul/02-truncated.json: the lesson is unavailable to the learner: is not "
           "JSON: unterminated string at offset 40";
    // The fault lies two references away from the lesson. The line has to carry the whole chain,
    // from lesson to character to pattern file, so that it leads to the file to mend.
    QTest::newRow("lesson whose character has no pattern")
        << QStringList{"check", "--no-course-rules", SSEUGI_TEST_DATA "/gaps"} << 1
        << "Lessons/Hangul/06-broken-pattern.json: the lesson is unavailable to the learner: "
           "character 1 (Characters/Hangul/u) has no stroke pattern: Patterns/Hangul/u.json: is "
           "not JSON";
    // Dumping is not judging: lessons that cannot be offered are marked in the output and the
    // status stays 0, where check gives 1 for the same tree.
    QTest::newRow("unavailable lessons in the dump")
        << QStringList{"dump", SSEUGI_TEST_DATA "/gaps"} << 0 << "\"available\": false";
    QTest::newRow("flag that is not a bool")
        << QStringList{"check", "--no-course-rules", SSEUGI_TEST_DATA "/numbers"} << 1
        << "Patterns/Hangul/big.json: strokes[0].closedLine: must be true or false";
    // 1e+39 is an ordinary double but exceeds the largest float, about 3.4e+38, so it has to be
    // caught before the value is narrowed.
    QTest::newRow("coordinate beyond float")
        << QStringList{"check", "--no-course-rules", SSEUGI_TEST_DATA "/numbers"} << 1
        << "Patterns/Hangul/big.json: strokes[0].points[1]: x 1e+39 is beyond the range of a "
           "single-precision float";
    // The same limit on the negative side and for y; -1e+308 still fits a double, so it is again
    // the narrowing that is tested.
    QTest::newRow("coordinate far beyond float")
        << QStringList{"check", "--no-course-rules", SSEUGI_TEST_DATA "/numbers"} << 1
        << "Patterns/Hangul/big.json: strokes[0].points[2]: y -1e+308 is beyond the range of a "
           "single-precision float";
    QTest::newRow("coordinate written as a string")
        << QStringList{"check", "--no-course-rules", SSEUGI_TEST_DATA "/numbers"} << 1
        << "Patterns/Hangul/big.json: strokes[0].points[3]: must be [x, y] with two numbers";
    // -2147483649 is one below the smallest 32-bit integer, -2147483648, so this is the first
    // value that does not fit.
    QTest::newRow("index past 32 bits")
        << QStringList{"check", "--no-course-rules", SSEUGI_TEST_DATA "/numbers"} << 1
        << "Characters/Hangul/big.json: primStrokes[0].strokeIndex: -2147483649 is outside the "
           "range of a 32-bit integer";
}

void TstContent::commandExitStatus() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, output);
    QProcess p;
    p.start(SSEUGI_BIN_DIR "/sseugi-content", args);
    // This also fails when the executable could not be started, so a missing tool shows up here
    // and not as a wrong status below.
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitCode(), status);
    QVERIFY(QString::fromUtf8(p.readAllStandardOutput()).contains(output));
}

// The kind says what is put in place of the file: a link to an endless device, a FIFO that nobody
// writes to, or a file over the size limit. Reading the devices would never end and opening the
// FIFO would block, so the checker has to look at the type and size first.
void TstContent::filesThatAreNotContentAreReportedNotRead_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("line");
    QTest::newRow("character linked to /dev/zero")
        << "zero"
        << "Characters/Hangul/zero.json"
        << "Characters/Hangul/zero.json: is a character device, not a regular file";
    QTest::newRow("referenced pattern linked to /dev/urandom")
        << "urandom"
        << "Patterns/Hangul/g.json"
        << "Patterns/Hangul/g.json: is a character device, not a regular file";
    QTest::newRow("primitive that is a FIFO") << "fifo"
                                              << "Primitives/waiting.json"
                                              << "Primitives/waiting.json: is a FIFO, not a "
                                                 "regular file";
    QTest::newRow("text table that is a FIFO")
        << "fifo"
        << "Localisation/TextStrings.tsv"
        << "Localisation/TextStrings.tsv: is a FIFO, not a regular file";
    // A lesson reports the same cause behind its own wording, because for a lesson the consequence
    // is that the learner cannot open it.
    QTest::newRow("lesson that is a FIFO")
        << "fifo"
        << "Lessons/Hangul/02a.json"
        << "Lessons/Hangul/02a.json: the lesson is unavailable to the learner: is a FIFO, not a "
           "regular file";
    // One byte over the limit is the smallest size that is refused. The numbers are taken from the
    // constant, so the row follows when the limit changes.
    QTest::newRow("character too large")
        << "large"
        << "Characters/Hangul/g.json"
        << QStringLiteral("Characters/Hangul/g.json: is %1 bytes, more than the limit of %2 bytes")
               .arg(Assets::MaxFileBytes + 1)
               .arg(Assets::MaxFileBytes);
}

// The check runs in a process of its own so that a file which is read after all ends in a timeout
// here and does not block the test program.
void TstContent::filesThatAreNotContentAreReportedNotRead() {
    QFETCH(QString, kind);
    QFETCH(QString, file);
    QFETCH(QString, line);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QDirIterator it(SSEUGI_TEST_DATA "/course", QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString dst = dir.filePath(QDir(SSEUGI_TEST_DATA "/course").relativeFilePath(src));
        QVERIFY(QDir().mkpath(QFileInfo(dst).path()));
        QVERIFY(QFile::copy(src, dst));
    }
    const QString target = dir.filePath(file);
    // Linking and mkfifo both fail on a name that exists, so a file from the fixture has to go
    // first. For names the fixture does not have, removing fails and the result is left unused.
    QFile::remove(target);
    if (kind == "zero" || kind == "urandom") {
        QVERIFY(QFile::link(kind == "zero" ? "/dev/zero" : "/dev/urandom", target));
    } else if (kind == "fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
    } else {
        QFile f(target);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Blanks are enough, since the size alone decides. f closes at the end of this block,
        // before the command is started.
        QVERIFY(f.write(QByteArray(Assets::MaxFileBytes + 1, ' ')) > 0);
    }
    QProcess p;
    p.start(SSEUGI_BIN_DIR "/sseugi-content", {"check", "--no-course-rules", dir.path()});
    QVERIFY(p.waitForFinished(30000));
    // Checked before the exit code, which means nothing after a crash.
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    // Split into lines so that the expected text has to be a complete line and not a part of a
    // longer one.
    QVERIFY2(out.split('\n').contains(line), qPrintable(out));
    QCOMPARE(p.exitCode(), 1);
}

// Help that was asked for is a result: it goes to stdout with status 0. Usage shown because of a
// mistake goes to stderr with status 2, which keeps stdout clear for whatever reads the tool's
// output.
void TstContent::toolsExplainTheirUsage_data() {
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("usageOnStdout"); // else on stderr, with stdout empty
    for (const char* tool : {"sseugi-content", "sseugi-match"}) {
        const QString t = QString::fromLatin1(tool);
        QTest::addRow("%s --help", tool) << t << QStringList{"--help"} << 0 << true;
        QTest::addRow("%s -h", tool) << t << QStringList{"-h"} << 0 << true;
        QTest::addRow("%s unknown option", tool) << t << QStringList{"--frobnicate"} << 2 << false;
    }
    // One unknown option spoils the call even though the command and the folder are good, so a
    // mistyped option cannot be passed over silently.
    QTest::newRow("sseugi-content unknown option beside a good command")
        << "sseugi-content" << QStringList{"check", "--verbose", SSEUGI_TEST_DATA "/course"} << 2
        << false;
    // Help is given although the command lacks its folder, so the request for help comes before
    // the check of the arguments.
    QTest::newRow("sseugi-content help after a command")
        << "sseugi-content" << QStringList{"check", "--help"} << 0 << true;
    QTest::newRow("sseugi-content no arguments") << "sseugi-content" << QStringList{} << 2 << false;
}

void TstContent::toolsExplainTheirUsage() {
    QFETCH(QString, tool);
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(bool, usageOnStdout);
    QProcess p;
    p.start(SSEUGI_BIN_DIR "/" + tool, args);
    p.closeWriteChannel(); // sseugi-match would otherwise wait for its request
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), status);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    const QString err = QString::fromUtf8(p.readAllStandardError());
    const QString usage = QStringLiteral("usage: ") + tool;
    // The other stream must be empty in both cases, so usage printed twice fails as well.
    if (usageOnStdout) {
        QVERIFY2(out.startsWith(usage), qPrintable(out));
        QVERIFY2(err.isEmpty(), qPrintable(err));
    } else {
        QVERIFY2(err.startsWith(usage), qPrintable(err));
        QVERIFY2(out.isEmpty(), qPrintable(out));
    }
}

// Each row replaces one variant file as a whole, or adds one the fixture does not have, and the
// result is compared with the base letter in the folder above.
void TstContent::brokenVariantIsNamed_data() {
    QTest::addColumn<QString>("file");    // under Patterns/Hangul/Variants of the fixture course
    QTest::addColumn<QString>("strokes"); // the JSON of its strokes
    QTest::addColumn<QString>("line");    // the problem line the checker must print, or its start
    // The fixture's ㄱ is the bar (0.2..0.8, 0.8) and the tail down to (0.8, 0.2); its ㄲ two such,
    // and each has a sound variant the rows break one way each.
    const QString g = "Patterns/Hangul/Variants/g_beside.json";
    const QString kk = "Patterns/Hangul/Variants/kk_beside.json";
    QTest::newRow("a stroke more than its letter")
        << "g_beside.json"
        << R"([{"points": [[0.2, 0.8], [0.5, 0.8], [0.75, 0.75], [0.65, 0.4], [0.4, 0.2]]},
              {"points": [[0.3, 0.5], [0.6, 0.5]]}])"
        << g + ": strokes: has 2 strokes; its letter (Patterns/Hangul/g.json) is written in 1";
    // The letter's first stroke lies on the left, x from 0.1 to 0.4, and the second on the right
    // from 0.6. The row lists the right one first, so each stroke is sound and only the order is
    // wrong.
    QTest::newRow("the letter's strokes swapped")
        << "kk_beside.json"
        << R"([{"points": [[0.6, 0.8], [0.75, 0.8], [0.9, 0.8], [0.87, 0.5], [0.74, 0.2]]},
              {"points": [[0.1, 0.8], [0.25, 0.8], [0.4, 0.8], [0.38, 0.5], [0.3, 0.2]]}])"
        << kk + ": strokes[0]: lies where strokes[1] of its letter (Patterns/Hangul/kk.json) is: "
                "a variant keeps its letter's stroke order";
    // The same points in reverse: the stroke now begins at (0.4, 0.2), where the tail should end.
    QTest::newRow("a stroke written from its end")
        << "g_beside.json"
        << R"([{"points": [[0.4, 0.2], [0.65, 0.4], [0.75, 0.75], [0.5, 0.8], [0.2, 0.8]]}])"
        << g + ": strokes[0]: runs another way than strokes[0] of its letter "
               "(Patterns/Hangul/g.json)";
    // Only the start is turned round: the bar runs from x 0.9 back to 0.6, and the stroke still
    // ends at (0.74, 0.2). Comparing end points alone would miss it.
    QTest::newRow("a stroke that sets off the other way")
        << "kk_beside.json"
        << R"([{"points": [[0.1, 0.8], [0.25, 0.8], [0.4, 0.8], [0.38, 0.5], [0.3, 0.2]]},
              {"points": [[0.9, 0.8], [0.75, 0.8], [0.6, 0.8], [0.75, 0.5], [0.74, 0.2]]}])"
        << kk + ": strokes[1]: runs another way than strokes[1] of its letter "
                "(Patterns/Hangul/kk.json)";
    QTest::newRow("a tail bent out of the unit square")
        << "g_beside.json"
        << R"([{"points": [[0.2, 0.8], [0.5, 0.8], [0.75, 0.75], [0.65, 0.4], [-0.05, 0.2]]}])"
        << g + ": strokes[0].points[4]: (-0.05, 0.2) is outside the unit square 0..1";
    QTest::newRow("a variant of a letter the course has no pattern of")
        << "s_beside.json"
        << R"([{"points": [[0.5, 0.85], [0.15, 0.15]]}])"
        << "Patterns/Hangul/Variants/s_beside.json: is a variant of Patterns/Hangul/s.json, "
           "which is missing";
    // The line stops after the first name in the list, so adding a variant later does not break
    // the row.
    QTest::newRow("a variant for no place in a block")
        << "n_beside.json"
        << R"([{"points": [[0.2, 0.8], [0.2, 0.2], [0.8, 0.2]]}])"
        << "Patterns/Hangul/Variants/n_beside.json: names no letter's place in a block, so no "
           "block uses it (the variants are g_beside, ";
}

void TstContent::brokenVariantIsNamed() {
    QFETCH(QString, file);
    QFETCH(QString, strokes);
    QFETCH(QString, line);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(copyFixture(SSEUGI_TEST_DATA "/course", dir.path()));
    // Checks the folder anew at each call, which lets the same test be made before and after the
    // file is written.
    auto printed = [&] {
        QStringList lines = problemLines(dir.path(), false);
        return std::any_of(lines.begin(), lines.end(),
                           [&](const QString& l) { return l.startsWith(line); });
    };
    QVERIFY2(!printed(), qPrintable(line)); // the fixture's own variants are sound
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(strokes.toUtf8(), &error);
    QVERIFY2(json.isArray(), qPrintable(error.errorString()));
    // Opening for writing replaces the fixture's variant, or creates the file for the rows whose
    // variant does not exist yet.
    QFile f(dir.filePath("Patterns/Hangul/Variants/" + file));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // chopped(5) takes off ".json", so g_beside.json gets the id hangul_g_beside and the id is no
    // fault of its own.
    const QJsonObject pattern{
        {"type", "StrokePattern"}, {"id", "hangul_" + file.chopped(5)}, {"strokes", json.array()}};
    QVERIFY(f.write(QJsonDocument(pattern).toJson()) > 0);
    // f is still in scope when the checker runs below, so it has to be closed here for the new
    // content to be on disk.
    f.close();
    QVERIFY2(printed(),
             qPrintable(line + "\n--- printed:\n" + problemLines(dir.path(), false).join('\n')));
}

// A small course whose letters' examples become writable lesson by lesson: a word waits for its
// last letter, is named once however many letters have it, and a word with a character that is
// not a modern syllable is named by the checker and never writable.
void TstContent::writableWordsByLesson() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(copyFixture(SSEUGI_TEST_DATA "/course", dir.path()));
    // Lessons: 01 ㄱ ㄴ, 02 ㅏ ㅇ ㅣ, 03 ㄱ again.
    const std::map<QString, QStringList> examples{
        {"g", {"가", "기", "나이"}}, // 나이 needs ㄴ ㅏ ㅇ ㅣ: lesson 2
        {"n", {"안", "가구"}},       // ㅜ is never taught
        {"a", {"아이", "가", "아기"}},
        {"ng", {"a가"}}, // a Latin letter
        {"i", {"이", " 안 "}}};
    for (const auto& [letter, words] : examples) {
        QFile f(dir.filePath("Characters/Hangul/" + letter + ".json"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
        f.close();
        // value(k) gives an empty string past the end of the list, so all four example fields are
        // overwritten and none of the fixture's own words remain to disturb the counts.
        for (int k = 0; k < 4; ++k)
            o[QStringLiteral("spokenExample%1_Hangul").arg(k + 1)] = words.value(k);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(f.write(QJsonDocument(o).toJson()) > 0);
    }
    const std::vector<ContentChecker::LessonWords> words =
        ContentChecker::writableWords(dir.path());
    // There is an entry for each lesson, also for those that add no words.
    QCOMPARE(words.size(), size_t(3));
    QCOMPARE(words[0].lesson, QStringLiteral("Lessons/Hangul/01-corners"));
    // Lesson 1 has only the consonants ㄱ and ㄴ, and a syllable needs a vowel.
    QCOMPARE(words[0].words, QStringList{});
    // The order follows the letters as taught, then their examples: ㄱ gives 가 기 나이, ㄴ gives 안, ㅏ
    // gives 아이 아기 and ㅣ gives 이. The second 가 is dropped, and " 안 " counts as the 안 already
    // listed, so blanks around a word are ignored.
    QCOMPARE(words[1].words, (QStringList{"가", "기", "나이", "안", "아이", "아기", "이"}));
    // Lesson 3 repeats ㄱ, and words that became writable earlier are not listed again.
    QCOMPARE(words[2].words, QStringList{});

    const QStringList lines = problemLines(dir.path(), true);
    QVERIFY2(lines.contains("Characters/Hangul/ng.json: spokenExample1_Hangul: 'a가' holds 'a' "
                            "(U+0061), which is not a modern Hangul syllable: the word cannot be "
                            "written in blocks"),
             qPrintable(lines.join('\n')));
    // The third lesson teaches nothing new, so its Words stage would have nothing to offer.
    QVERIFY2(lines.contains("Lessons/Hangul/03-last.json: characters: 0 example words become "
                            "writable in this lesson; its Words stage needs 2"),
             qPrintable(lines.join('\n')));
    // The first lesson has none but comes before the stages begin; the second has seven.
    QCOMPARE(std::count_if(lines.begin(), lines.end(),
                           [](const QString& l) { return l.contains("writable in this lesson"); }),
             1);

    // The command prints the same lists after the lesson's name, with the number of words in
    // brackets or "none", and does so with the course rules off too.
    QProcess p;
    p.start(SSEUGI_BIN_DIR "/sseugi-content", {"check", "--no-course-rules", dir.path()});
    QVERIFY(p.waitForFinished(30000));
    const QStringList out = QString::fromUtf8(p.readAllStandardOutput()).split('\n');
    QVERIFY2(out.contains("  02-vowels: 가 기 나이 안 아이 아기 이 (7)"),
             qPrintable(out.join('\n')));
    QVERIFY2(out.contains("  03-last: none"), qPrintable(out.join('\n')));
}

// The guiless main creates a QCoreApplication, so the tests run without a display. The moc file is
// included below because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TstContent)
#include "tst_content.moc"
