// The course screens' controllers: paged screens, the lesson intro and the course end.
#include "TestSupport.h"

#include "lessons/CourseScreens.h"

using namespace sseugi;
using namespace sseugi::test;

namespace {
// Callers pass phase before lesson, but the template takes the lesson as %2 and the phase as %3,
// so the arg() chain swaps them. The progress text goes in last, so no later arg() scans it for
// markers; left empty, it gives an empty array.
QByteArray record(int phase, int lesson, const QString& progress = {}) {
    return QStringLiteral(
               R"({"$type": "Userdata", "version": "%1", "lessonIndex": %2, "appPhase": %3, "kanaSet": 2,
        "progress": [%4], "locIndex": 0})")
        .arg(SSEUGI_VERSION)
        .arg(lesson)
        .arg(phase)
        .arg(progress)
        .toUtf8();
}
} // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
// first, to fill its table of rows.
class TstScreens : public QObject {
    Q_OBJECT

private slots:
    void pagedScreen_data();
    void pagedScreen();
    void lessonIntroFillsFromThePosition();
    void courseEndSumsTheHangulCourse();
    void courseEndLinks();
    void timeFormatting_data();
    void timeFormatting();
    void daysInTheLearnersLanguage_data();
    void daysInTheLearnersLanguage();
};

// Clicks as a string: n = next, b = back; then the page shown and the scene the app is in.
void TstScreens::pagedScreen_data() {
    QTest::addColumn<bool>("bonus");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<int>("pageAfter");
    QTest::addColumn<QString>("sceneAfter");
    QTest::newRow("single page: back does nothing") << false << 1 << "bb" << 0 << "AppIntro";
    QTest::newRow("single page: next completes") << false << 1 << "n" << 0 << "LessonIntro";
    // The index goes 0, 1, 2, 1, 2.
    QTest::newRow("forward and back") << false << 4 << "nnbn" << 2 << "AppIntro";
    // The first back is ignored at index 0, then next and back go to 1 and return to 0.
    QTest::newRow("back at the start") << false << 4 << "bnb" << 0 << "AppIntro";
    // Three clicks reach the last page, index 3; the fourth completes the screen, and the index
    // stays at 3 while the scene changes.
    QTest::newRow("through the intro") << false << 4 << "nnnn" << 3 << "LessonIntro";
    QTest::newRow("through the bonus lesson") << true << 3 << "nnn" << 2 << "AppOutro";
}

void TstScreens::pagedScreen() {
    QFETCH(bool, bonus);
    QFETCH(int, pages);
    QFETCH(QString, clicks);
    QFETCH(int, pageAfter);
    QFETCH(QString, sceneAfter);
    TestApp t;
    // The stored phase has to match the screen under test, since completing it moves the app on
    // from there: 0 leads to LessonIntro, 7 to AppOutro.
    t.writeUserFile(record(bonus ? 7 : 0, 2));
    t.start();
    std::unique_ptr<PagedScreenManager> screen;
    if (bonus)
        screen = std::make_unique<BonusLessonManager>();
    else
        screen = std::make_unique<AppIntroManager>();
    screen->setPageCount(pages);
    // Attached before init() and componentComplete() to catch a page shown during set-up too:
    // last() below needs at least one entry, and in the one-page rows no click changes the page.
    QSignalSpy shown(screen.get(), &PagedScreenManager::pageShown);
    screen->init(t.services());
    screen->componentComplete();
    QCOMPARE(screen->pageProgCounter()->counterMax(), pages);
    // The counter counts from 1, the page index from 0.
    QCOMPARE(screen->pageProgCounter()->CounterValue(), 1);
    // Any character other than n counts as back, so a typing slip in a row would not be reported.
    for (QChar c : clicks)
        c == 'n' ? screen->OnClickNextButton() : screen->OnClickBackButton();
    QCOMPARE(screen->pageIndex(), pageAfter);
    QCOMPARE(screen->pageProgCounter()->CounterValue(), pageAfter + 1);
    for (int i = 0; i < pages; ++i)
        QCOMPARE(screen->pages()[i]->active(), i == pageAfter); // only the page shown is visible
    QCOMPARE(shown.last().at(0).toInt(), pageAfter); // the view scrolls the shown page to its top
    QCOMPARE(t.scene(), sceneAfter);
}

void TstScreens::lessonIntroFillsFromThePosition() {
    TestApp t;
    // Lesson indices start at 0: index 1 is shown as lesson 2, and as 2 of 3 on the counter.
    t.writeUserFile(record(1, 1));
    AppManager& app = t.start();
    // Switched before the screen is set up, so its labels are filled in Portuguese (index 2) and
    // not in the record's language 0.
    app.OnChangedLanguage(2);
    LessonIntroManager intro;
    intro.init(t.services());
    intro.componentComplete();
    QCOMPARE(intro.headerLabel()->text(), QStringLiteral("Hangul"));
    QCOMPARE(intro.titleLabel()->text(), QStringLiteral("Lição 2"));
    QCOMPARE(intro.bodyLabel()->text(),
             QStringLiteral("Intro of Lessons/Hangul/02-vowels.json (pt)"));
    QCOMPARE(intro.lessonProgCounter()->counterMax(), 3);
    QCOMPARE(intro.lessonProgCounter()->CounterValue(), 2);
    intro.OnClickStartButton();
    QCOMPARE(t.scene(), QStringLiteral("Lesson"));
}

void TstScreens::courseEndSumsTheHangulCourse() {
    TestApp t;
    // Only the two Hangul letters may count: 150 + 100 = 250 XP and 4000 + 25 = 4025 s, which is
    // 1:07:05. With the hiragana あ included, the totals would be 1249 XP and 1:23:44.
    t.writeUserFile(
        record(8, 2, R"({"$type": "CharProg", "exp": 150, "kana": "ㄴ", "lessonSecs": 4000},
        {"$type": "CharProg", "exp": 100, "kana": "ㅏ", "lessonSecs": 25},
        {"$type": "CharProg", "exp": 999, "kana": "あ", "lessonSecs": 999})"));
    t.start();
    AppOutroManager outro;
    outro.init(t.services());
    outro.componentComplete();
    QCOMPARE(outro.hiraProgBar()->level(), 1); // 250 at 200 per level
    // One level uses up 200 of the 250 XP; the 50 left fill 50 / 200 of the bar.
    QCOMPARE(outro.hiraProgBar()->barRT()->scaleX(), 0.25);
    QCOMPARE(outro.timeLabel()->text(), QStringLiteral("1:07:05"));
    QCOMPARE(outro.xpLabel()->text(), QStringLiteral("250 XP"));
}

void TstScreens::timeFormatting_data() {
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("nothing yet") << 0 << "0:00";
    QTest::newRow("negative from a hand-edited record") << -5 << "0:00";
    QTest::newRow("seconds padded") << 65 << "1:05";
    QTest::newRow("last second below an hour") << 3599 << "59:59";
    QTest::newRow("an hour") << 3600 << "1:00:00";
    QTest::newRow("minutes and seconds padded after hours") << 3661 << "1:01:01";
    QTest::newRow("last second of the first day") << 86399 << "23:59:59";
    QTest::newRow("a whole day") << 86400 << "one day 0:00:00";
    QTest::newRow("a day, an hour, a minute, a second") << 90061 << "one day 1:01:01";
    // Below a day the hours are dropped when zero, as in 59:59; once a day is shown they stay,
    // even as 0.
    QTest::newRow("a day and seconds: hours still shown") << 86405 << "one day 0:00:05";
    QTest::newRow("two days: the count in the text") << 2 * 86400 << "2 days 0:00:00";
    QTest::newRow("many days") << 12 * 86400 + 23 * 3600 + 59 * 60 + 59 << "12 days 23:59:59";
}

void TstScreens::timeFormatting() {
    QFETCH(int, seconds);
    QFETCH(QString, text);
    // The day texts are passed in directly, so no app is needed: the singular is used as it
    // stands, and <NUM> in the plural is replaced by the count.
    QCOMPARE(FormatLessonTime(seconds, "one day", "<NUM> days"), text);
}

void TstScreens::daysInTheLearnersLanguage_data() {
    QTest::addColumn<int>("locIndex");
    QTest::addColumn<QString>("oneDay");
    QTest::addColumn<QString>("threeDays");
    QTest::newRow("English") << 0 << "1 day 0:00:00"
                             << "3 days 0:00:00";
    QTest::newRow("Italian") << 1 << "1 giorno 0:00:00"
                             << "3 giorni 0:00:00";
    QTest::newRow("Portuguese") << 2 << "1 dia 0:00:00"
                                << "3 dias 0:00:00";
    QTest::newRow("French") << 3 << "1 jour 0:00:00"
                            << "3 jours 0:00:00";
    QTest::newRow("Spanish") << 4 << "1 día 0:00:00"
                             << "3 días 0:00:00";
}

void TstScreens::daysInTheLearnersLanguage() {
    QFETCH(int, locIndex);
    QFETCH(QString, oneDay);
    QFETCH(QString, threeDays);
    // Loads the content in SSEUGI_CONTENT_DIR in place of the default fixture, so the day words
    // checked are the ones kept there.
    TestApp t(QStringLiteral(SSEUGI_CONTENT_DIR));
    t.start();
    t.app->OnChangedLanguage(locIndex);
    // Whole days keep the clock part at 0:00:00, so the rows differ only in their day words; one
    // and three days cover singular and plural.
    QCOMPARE(FormatLessonTime(86400, &t.context->localisation()), oneDay);
    QCOMPARE(FormatLessonTime(3 * 86400, &t.context->localisation()), threeDays);
}

void TstScreens::courseEndLinks() {
    // No user file is written, so the end screen has to cope with a learner without any progress:
    // zero time, level and XP.
    TestApp t;
    t.start();
    // Has to come before the clicks, whose links are then compared through openedLinks.
    t.recordLinks();
    AppOutroManager outro;
    outro.init(t.services());
    outro.componentComplete();
    QCOMPARE(outro.timeLabel()->text(), QStringLiteral("0:00"));
    QCOMPARE(outro.hiraProgBar()->level(), 0);
    QCOMPARE(outro.xpLabel()->text(), QStringLiteral("0 XP"));
    outro.OnClickRateButton();
    outro.OnClickPromoAppButton();
    outro.OnClickPromoApp2Button();
    outro.OnClickPartnerCourseButton();
    // The list must match in order and length, so each button opens its own link exactly once. The
    // expected addresses are read from the controller itself: this checks which button opens which
    // link, not the addresses.
    QCOMPARE(t.openedLinks, (QList<QUrl>{outro._androidRateUrl, outro._promoAppUrl,
                                         outro._promoApp2Url, outro._partnerCourseUrl}));
}

// The guiless main creates a QCoreApplication, so the controllers are tested without a window
// system.
QTEST_GUILESS_MAIN(TstScreens)
#include "tst_screens.moc"
