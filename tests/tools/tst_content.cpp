// The content checker over the fixture courses and the shipped course, and the command around it.
#include "TestSupport.h"

#include "core/ContentChecker.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>

using namespace sseugi;

class TstContent : public QObject {
    Q_OBJECT

private slots:
    // The loader's own warnings would only repeat what the checker returns.
    void initTestCase() { QLoggingCategory::setFilterRules("sseugi.warning=false"); }
    void fixtureIsClean();
    void brokenContentIsReportedByFileAndField_data();
    void brokenContentIsReportedByFileAndField();
    void shippedCourseFollowsEveryRule();
    void courseRulesCatchAnIncompleteCourse();
    void dumpResolvesPatternsAndReferences();
    void commandExitStatus_data();
    void commandExitStatus();
};

void TstContent::fixtureIsClean() {
    const auto problems = ContentChecker::check(SSEUGI_TEST_DATA "/course", {false});
    QStringList lines;
    for (const auto& p : problems)
        lines << p.toString();
    QVERIFY2(problems.empty(), qPrintable(lines.join('\n')));
}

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
    QTest::newRow("duplicate kana") << "Characters/Hangul/n.json"
                                    << "kana"
                                    << "also the kana";
    QTest::newRow("duplicate pattern id") << "Patterns/Hangul/n.json"
                                          << "id"
                                          << "also the id";
    QTest::newRow("duplicate tag") << "Localisation/TextStrings.tsv"
                                   << "A"
                                   << "more than once";
    QTest::newRow("short row") << "Localisation/TextStrings.tsv"
                               << "line 4"
                               << "2 cells";
}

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
    auto has = [&](const QString& words) {
        return std::any_of(problems.begin(), problems.end(),
                           [&](const ContentProblem& p) { return p.toString().contains(words); });
    };
    QVERIFY(has("the letter ㄱ is taught 2 times"));
    QVERIFY(has("the letter ㅎ is taught 0 times"));
    QVERIFY(has("no speech clip Audio/Speech/g.wav"));
    QVERIFY(has("Localisation/TextStrings.tsv: STORY_TITLE: the tag is missing"));
}

void TstContent::dumpResolvesPatternsAndReferences() {
    const QJsonObject scripts =
        ContentChecker::dump(SSEUGI_TEST_DATA "/course").object().value("scripts").toObject();
    const QJsonArray hangul = scripts.value("Hangul").toArray();
    QCOMPARE(hangul.size(), 3);
    const QJsonObject ng = hangul[1].toObject().value("characters").toArray()[1].toObject();
    QCOMPARE(ng.value("kana").toString(), QStringLiteral("ㅇ"));
    const QJsonObject pattern = ng.value("gesturePattern").toObject();
    QCOMPARE(pattern.value("id").toString(), QStringLiteral("hangul_ng"));
    QVERIFY(pattern.value("strokes").toArray()[0].toObject().value("closedLine").toBool());
    QCOMPARE(pattern.value("strokes").toArray()[0].toObject().value("points").toArray().size(), 8);
    QCOMPARE(scripts.value("Hiragana").toArray().size(), 2);
}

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
}

void TstContent::commandExitStatus() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, output);
    QProcess p;
    p.start(SSEUGI_BIN_DIR "/sseugi-content", args);
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitCode(), status);
    QVERIFY(QString::fromUtf8(p.readAllStandardOutput()).contains(output));
}

QTEST_GUILESS_MAIN(TstContent)
#include "tst_content.moc"
