// The course read on a worker thread while the window comes up is the course read in place: the
// same lessons, letters, texts and stroke patterns, and a course that goes before its worker has
// finished waits for it.
#include "core/Course.h"
#include "platform/Assets.h"

#include <QtTest>

using namespace sseugi;

namespace {

// Everything of a script's lessons that the screens read, in course order, as one text to compare.
QStringList describe(const Course& course, KanaSet script) {
    QStringList out;
    for (const LessonData* l : course.lessonsOf(script)) {
        out << l->assetPath + (l->available ? QString() : QStringLiteral(" unavailable")) +
                   QLatin1Char(' ') + l->intro;
        for (const CharacterData* c : l->characters) {
            QString pattern;
            if (c->gesturePattern)
                pattern = QString::fromStdString(c->gesturePattern->id) + QLatin1Char('/') +
                          QString::number(c->gesturePattern->strokes.size());
            out << QStringLiteral("  %1 %2 %3 %4 %5")
                       .arg(c->assetPath, c->kana, c->romaji, c->romaja, pattern);
        }
    }
    return out;
}

} // namespace

class TstCourseLoad : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Assets::setRoot(QStringLiteral(SSEUGI_CONTENT_DIR)); }
    void backgroundLoadIsTheSameCourse_data();
    void backgroundLoadIsTheSameCourse();
    void courseGoneWhileItsWorkerReads();
};

void TstCourseLoad::backgroundLoadIsTheSameCourse_data() {
    QTest::addColumn<int>("script");
    QTest::newRow("Hangul") << int(KanaSet::Hangul);
    QTest::newRow("Hiragana") << int(KanaSet::Hiragana);
    QTest::newRow("Katakana") << int(KanaSet::Katakana);
}

void TstCourseLoad::backgroundLoadIsTheSameCourse() {
    QFETCH(int, script);
    Course inPlace;
    inPlace.Load();
    Course behind;
    behind.LoadInBackground();
    behind.LoadInBackground(); // asked twice, read once
    behind.Load();
    const QStringList expected = describe(inPlace, KanaSet(script));
    QVERIFY(expected.size() > 10);
    QCOMPARE(describe(behind, KanaSet(script)), expected);
    // Loading again afterwards reads the files again, as before.
    behind.Load();
    QCOMPARE(describe(behind, KanaSet(script)), expected);
}

void TstCourseLoad::courseGoneWhileItsWorkerReads() {
    // The worker writes into the course: destroying it mid-read must wait, not free what the
    // worker still writes (the sanitiser build catches the other way).
    for (int i = 0; i < 3; ++i) {
        auto course = std::make_unique<Course>();
        course->LoadInBackground();
        course.reset();
    }
    Course after;
    after.LoadInBackground();
    after.Load();
    QVERIFY(!after.lessonsOf(KanaSet::Hangul).isEmpty());
}

QTEST_GUILESS_MAIN(TstCourseLoad)
#include "tst_course_load.moc"
