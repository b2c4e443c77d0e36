// The words a lesson's "Words" stage asks for, chosen from a crafted course, and the blocks of
// their syllables composed from the course's own letter patterns.
#include "LogCapture.h"

#include "core/CourseWords.h"

#include <QtTest>
#include <deque>

using namespace sseugi;
using sseugi::test::LogCapture;

namespace {

// A small Hangul course made in memory: each letter its jamo and its example words.
struct Course {
    std::deque<StrokePattern> patterns;
    std::deque<CharacterData> letters;
    std::deque<LessonData> lessonRecords;
    QList<const LessonData*> lessons;

    // One lesson of letters, each "jamo:name:word,word".
    void lesson(const QStringList& specs) {
        LessonData& l = lessonRecords.emplace_back();
        for (const QString& spec : specs) {
            const QStringList parts = spec.split(QLatin1Char(':'));
            CharacterData& cd = letters.emplace_back();
            cd.kana = parts[0];
            cd.assetPath = QStringLiteral("Characters/Hangul/") + parts[1];
            cd.kanaSet = KanaSet::Hangul;
            StrokePattern& p = patterns.emplace_back();
            p.id = parts[1].toStdString();
            // One stroke per letter is enough to place it.
            p.strokes.push_back({{{0.2f, 0.5f}, {0.8f, 0.5f}}, false});
            cd.gesturePattern = &p;
            const QStringList words = parts.value(2).split(QLatin1Char(','), Qt::SkipEmptyParts);
            for (int i = 0; i < words.size() && i < 4; ++i) {
                cd.spokenExamples[std::size_t(i)].hangul = words[i];
                cd.spokenExamples[std::size_t(i)].romaja = QStringLiteral("r") + QString::number(i);
                cd.spokenExamples[std::size_t(i)].meaningLoc =
                    LocText(LanguageCount, QStringLiteral("m"));
            }
            l.characters << &cd;
        }
        lessons << &l;
    }
};

// Vowels, more vowels, the first consonants, then ㅇ. ㅣ's example "이a" is not a word of
// modern syllables; ㅜ's "우유" needs ㅠ, which the course never teaches; "가나가나가" has five
// blocks; "가" is an example of two letters.
Course crafted() {
    Course c;
    c.lesson({QStringLiteral("ㅏ:a:아이"), QStringLiteral("ㅣ:i:이a"), QStringLiteral("ㅗ:o:")});
    c.lesson({QStringLiteral("ㅜ:u:우유")});
    c.lesson({QStringLiteral("ㄱ:g:고기,가,기"), QStringLiteral("ㄴ:n:나,누나,가,가나가나가")});
    c.lesson({QStringLiteral("ㅇ:ng:오이")});
    return c;
}

QStringList texts(const QList<CourseWord>& words) {
    QStringList out;
    for (const CourseWord& w : words)
        out << w.hangul;
    return out;
}

} // namespace

class TstCourseWords : public QObject {
    Q_OBJECT

private slots:
    void theStageAsksForWordsOfTheLettersTaught_data();
    void theStageAsksForWordsOfTheLettersTaught();
    void eachWordBecomesWritableOnceItsLettersAreTaught();
    void aWordThatIsNotModernSyllablesIsSkippedWithALogLine();
    void blocksTakeTheCoursesLetterPatternsIntoTheirRegions();
    void aMissingVariantFallsBackToTheScaledLetter();
};

void TstCourseWords::theStageAsksForWordsOfTheLettersTaught_data() {
    QTest::addColumn<int>("lesson");
    QTest::addColumn<QStringList>("written");
    QTest::addColumn<int>("max");
    QTest::addColumn<QStringList>("expected");
    const QStringList none;
    QTest::newRow("the first vowels: no stage") << 0 << none << 4 << none;
    QTest::newRow("more vowels: still none") << 1 << none << 4 << none;
    // 고기 가 기 나 누나 become writable with ㄱ and ㄴ; the five-block word never is asked for.
    QTest::newRow("first consonants: the new words, in course order, four at most")
        << 2 << none << 4 << QStringList{"고기", "가", "기", "나"};
    QTest::newRow("as many as the stage is asked for")
        << 2 << none << 2 << QStringList{"고기", "가"};
    QTest::newRow("the new words even when written before")
        << 2 << QStringList{"고기", "가"} << 4 << QStringList{"고기", "가", "기", "나"};
    // 아이 and 오이 become writable with ㅇ; earlier words fill the stage, those not written first.
    QTest::newRow("few new words: the unwritten earlier ones next")
        << 3 << QStringList{"고기", "가"} << 4 << QStringList{"아이", "오이", "기", "나"};
    QTest::newRow("then the earlier ones in course order")
        << 3 << none << 4 << QStringList{"아이", "오이", "고기", "가"};
    QTest::newRow("past the last lesson: none") << 4 << none << 4 << none;
}

void TstCourseWords::theStageAsksForWordsOfTheLettersTaught() {
    QFETCH(int, lesson);
    QFETCH(QStringList, written);
    QFETCH(int, max);
    QFETCH(QStringList, expected);
    const Course c = crafted();
    LogCapture log;
    QCOMPARE(texts(wordsForLesson(c.lessons, lesson, written, max)), expected);
}

void TstCourseWords::eachWordBecomesWritableOnceItsLettersAreTaught() {
    const Course c = crafted();
    const QList<CourseWord> words = courseWords(c.lessons);
    QMap<QString, int> at;
    for (const CourseWord& w : words)
        at[w.hangul] = w.writableAt;
    // One entry per text, though 가 is the example of two letters.
    QCOMPARE(words.size(), at.size());
    QCOMPARE(at.value("아이"), 3);
    QCOMPARE(at.value("고기"), 2);
    QCOMPARE(at.value("누나"), 2);
    QCOMPARE(at.value("오이"), 3);
    QCOMPARE(at.value("우유"), -1);
    QCOMPARE(at.value("이a"), -1);
    for (const CourseWord& w : words)
        if (w.hangul == QStringLiteral("가"))
            QCOMPARE(w.from->kana, QStringLiteral("ㄱ")); // the first letter it is an example of
}

void TstCourseWords::aWordThatIsNotModernSyllablesIsSkippedWithALogLine() {
    const Course c = crafted();
    LogCapture log;
    const QList<CourseWord> words = wordsForLesson(c.lessons, 3, {}, 10);
    QVERIFY(!texts(words).contains("이a"));
    bool said = false;
    for (const QString& line : log.lines())
        said = said || (line.contains("word skipped") && line.contains("이a") &&
                        line.contains("Characters/Hangul/i"));
    QVERIFY2(said, qPrintable(log.lines().join('\n')));
}

void TstCourseWords::blocksTakeTheCoursesLetterPatternsIntoTheirRegions() {
    Course c = crafted();
    CourseBlocks blocks(c.lessons, nullptr);
    QVERIFY(blocks.letter("g") && blocks.letter("g")->kana == QStringLiteral("ㄱ"));
    QVERIFY(!blocks.letter("d"));
    const std::optional<hangul::BlockPattern> go = blocks.compose(U'고');
    QVERIFY(go);
    QVERIFY(go->missing.empty());
    QCOMPARE(go->pattern.strokes.size(), std::size_t(2));
    // ㄱ above the horizontal vowel: its stroke within its region, in the block's frame.
    for (std::size_t k = 0; k < go->block.letters.size(); ++k) {
        const hangul::Region r = go->block.letters[k].region;
        for (const recogniser::Point& p : go->pattern.strokes[k].points)
            QVERIFY(r.contains(p.x, p.y, 1e-6));
    }
    QVERIFY(!blocks.compose(U'a'));
    // ㄷ is not taught: its strokes are missing, and the log says so.
    LogCapture log;
    const std::optional<hangul::BlockPattern> da = blocks.compose(U'다');
    QVERIFY(da);
    QCOMPARE(da->missing, std::vector<std::string>{"d"});
    QVERIFY(log.lines().join('\n').contains("does not teach: d"));
}

void TstCourseWords::aMissingVariantFallsBackToTheScaledLetter() {
    Course c = crafted();
    ContentStore content([](const QString&, const QString&, QString* error) {
        *error = QStringLiteral("no such file");
        return std::optional<QByteArray>();
    });
    int asked = 0;
    CourseBlocks blocks(c.lessons, &content,
                        [&](std::string_view letter, hangul::ShapeClass shape, hangul::Role) {
                            ++asked;
                            return letter == "g" && shape == hangul::ShapeClass::Vertical
                                       ? std::optional<std::string>("g-vertical")
                                       : std::nullopt;
                        });
    LogCapture log;
    const std::optional<hangul::BlockPattern> ga = blocks.compose(U'가');
    QVERIFY(ga);
    QVERIFY(asked > 0);
    QVERIFY(!ga->letters[0].fromVariant);
    // The scaled letter: its one stroke, placed into the initial's region.
    QCOMPARE(ga->letters[0].strokeCount, 1);
    const hangul::Region r = ga->block.letters[0].region;
    QCOMPARE(ga->pattern.strokes[0].points.front().x, float(r.x + 0.2 * r.w));
    QCOMPARE(log.lines().filter("pattern variant missing: Patterns/Hangul/g-vertical").size(), 1);
    // Said once, not for every block that would use it.
    blocks.compose(U'가');
    QCOMPARE(log.lines().filter("pattern variant missing").size(), 1);
}

QTEST_GUILESS_MAIN(TstCourseWords)
#include "tst_course_words.moc"
