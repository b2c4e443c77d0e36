// The practice quiz's words from the shipped course: those the letters reached can write, each
// block composed as the lessons' Words stage composes it, position variants included.
#include "core/PatternFolder.h"
#include "core/PracticeWords.h"
#include "platform/Assets.h"

#include <QtTest>

using namespace sseugi;

class TstWordQuestions : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QLoggingCategory::setFilterRules(QStringLiteral("sseugi.warning=false"));
        Assets::setRoot(QStringLiteral(SSEUGI_CONTENT_DIR));
        m_lessons = m_store.loadLessons(QStringLiteral("Lessons/Hangul"));
        QVERIFY(m_lessons.size() >= 8);
    }

    // No word before the first consonants are taught; after their lesson, exactly the words
    // their letters and the vowels write.
    void wordsGrowWithTheLessonsReached() {
        QVERIFY(wordQuestions(m_lessons, 2, &m_store).isEmpty());
        QStringList words;
        for (const auto& q : wordQuestions(m_lessons, 3, &m_store)) {
            QVERIFY(q->word && !q->characterData);
            words << q->word->hangul;
        }
        words.sort();
        QStringList expected{"고기", "나무", "눈", "다리", "돈", "라면", "물", "머리"};
        expected.sort();
        QCOMPARE(words, expected);
        // The whole course: every distinct example word, none longer than the area holds.
        QCOMPARE(wordQuestions(m_lessons, int(m_lessons.size()), &m_store).size(), 131);
    }

    // A word's blocks are its syllables, composed from the course's letters and their
    // position variants as the block model composes them from the pattern folder.
    void blocksAreTheCoursesComposition() {
        const auto letters =
            readPatternFolder(QStringLiteral(SSEUGI_CONTENT_DIR "/Patterns/Hangul"));
        const auto variants = readPatternFolder(
            QStringLiteral(SSEUGI_CONTENT_DIR "/Patterns/Hangul/Variants"), "Variants/");
        const hangul::PatternSource source = hangul::folderSource(letters, variants);
        int compared = 0;
        for (const auto& q : wordQuestions(m_lessons, int(m_lessons.size()), &m_store)) {
            const QList<uint> syllables = q->word->hangul.toUcs4();
            QCOMPARE(q->word->blocks.size(), syllables.size());
            for (qsizetype b = 0; b < syllables.size(); ++b) {
                const PracticeWord::Block& block = q->word->blocks[b];
                const auto expected = hangul::composeBlock(char32_t(syllables[b]), source);
                QVERIFY(expected);
                QCOMPARE(block.letters.size(), qsizetype(expected->block.letters.size()));
                for (qsizetype l = 0; l < block.letters.size(); ++l)
                    QCOMPARE(block.letters[l]->kana,
                             QString::fromUcs4(&expected->block.letters[std::size_t(l)].jamo, 1));
                QCOMPARE(block.pattern.strokes.size(), expected->pattern.strokes.size());
                for (std::size_t s = 0; s < block.pattern.strokes.size(); ++s) {
                    const auto& mine = block.pattern.strokes[s].points;
                    const auto& theirs = expected->pattern.strokes[s].points;
                    QCOMPARE(mine.size(), theirs.size());
                    QCOMPARE(block.pattern.strokes[s].closedLine,
                             expected->pattern.strokes[s].closedLine);
                    QVERIFY(std::abs(mine.back().x - theirs.back().x) < 1e-5f &&
                            std::abs(mine.back().y - theirs.back().y) < 1e-5f);
                }
                ++compared;
            }
        }
        QVERIFY(compared > 200); // the loop ran over the course, not over nothing
    }

private:
    ContentStore m_store;
    QList<const LessonData*> m_lessons;
};

QTEST_GUILESS_MAIN(TstWordQuestions)
#include "tst_word_questions.moc"
