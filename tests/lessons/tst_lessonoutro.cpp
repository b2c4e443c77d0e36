// The lesson outro: what it shows of the finished lesson (time, new primitives, one tile per
// character) and where its buttons lead; once through the real scene in a window.
#include "TestSupport.h"

#include "app/AppRunner.h"
#include "lessons/LessonOutro.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>

using namespace sseugi;
using namespace sseugi::test;

namespace {
// SSEUGI_TEST_DATA is joined to the next literal at compile time, so it has to expand to a string
// literal. The tests take their expected texts from these two content folders, so a change to the
// fixtures can mean a change to the tables below.
const QString CourseDir = QStringLiteral(SSEUGI_TEST_DATA "/course");
const QString Outro = QStringLiteral(SSEUGI_TEST_DATA "/outro");

// A learner at the outro of a Hangul lesson, with the given seconds recorded per character.
QByteArray atOutro(int lesson, const QList<std::pair<QString, int>>& secs = {}, int loc = 0) {
    // One record is built per pair, so an empty list yields "progress": [], a learner without any
    // recorded time.
    QStringList progress;
    for (const auto& [kana, s] : secs)
        progress << QStringLiteral(
                        R"({"$type": "CharProg", "exp": 0, "kana": "%1", "lessonSecs": %2})")
                        .arg(kana)
                        .arg(s);
    // Each arg() call fills the lowest-numbered marker left, so the calls must follow the order
    // version, lesson, loc, progress. The free text of the records goes in last, where no later
    // arg() can replace something in it. An appPhase of 3 is what makes the app start at the
    // outro, as buttons() checks.
    return QStringLiteral(
               R"({"$type": "Userdata", "version": "%1", "lessonIndex": %2, "characterIndex": 0,
        "appPhase": 3, "kanaSet": 2, "locIndex": %3, "progress": [%4]})")
        .arg(SSEUGI_VERSION)
        .arg(lesson)
        .arg(loc)
        .arg(progress.join(QLatin1Char(',')))
        .toUtf8();
}

// Parses the file anew on each call, so it shows what has been written so far. Unreadable JSON
// gives an empty object whose values read as 0; the expected phases and lessons in buttons() are
// all nonzero, so that can't pass for a match.
QJsonObject saved(const TestApp& t) {
    return QJsonDocument::fromJson(t.readUserFile()).object();
}

// A child that is not a tile stays in the list as a null pointer. It therefore still counts in
// size(), and callers have to check an entry before using it.
QList<MojiRomajiTile*> tiles(const LessonOutroManager& ctrl) {
    QList<MojiRomajiTile*> out;
    for (Node* n : ctrl.mojiPanel()->children())
        out << qobject_cast<MojiRomajiTile*>(n);
    return out;
}

// Collects every match, the root included, parents before their children. It walks the visual tree
// through childItems() and appends to out without clearing it.
void findItems(QQuickItem* root, const QString& name, QList<QQuickItem*>& out) {
    if (root->objectName() == name)
        out << root;
    for (QQuickItem* c : root->childItems())
        findItems(c, name, out);
}
} // namespace

// Qt Test runs each test slot once per row of the slot with the same name plus _data. Every test
// builds its own TestApp, so no user file or lesson state carries over between rows. All but the
// last drive a LessonOutroManager directly, without a window.
class TstLessonOutro : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test, so the setting holds for all of them.
    void initTestCase() { Clock::useManualTime(); }
    void timeOfTheLesson_data();
    void timeOfTheLesson();
    void primitivesOfTheLesson_data();
    void primitivesOfTheLesson();
    void oneTilePerCharacter_data();
    void oneTilePerCharacter();
    void headerTitleAndBody();
    void buttons_data();
    void buttons();
    void sceneInAWindow();
};

// Hours and days appear only once they are reached: 425 = 7*60 + 5 gives 7:05, 4025 = 3600 + 425
// gives 1:07:05, and 90061 = 86400 + 3600 + 60 + 1 gives a day plus 1:01:01.
void TstLessonOutro::timeOfTheLesson_data() {
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("no records yet") << 0 << "0:00";
    QTest::newRow("59 s") << 59 << "0:59";
    QTest::newRow("425 s") << 425 << "7:05";
    QTest::newRow("one hour") << 3600 << "1:00:00";
    QTest::newRow("4025 s") << 4025 << "1:07:05";
    QTest::newRow("a day and more keeps its day") << 90061 << "1 day 1:01:01";
}

void TstLessonOutro::timeOfTheLesson() {
    QFETCH(int, seconds);
    QFETCH(QString, text);
    TestApp t;
    // The seconds of the lesson's two characters add up; another lesson's character does not count.
    QList<std::pair<QString, int>> secs{{QStringLiteral("ㅏ"), 1000}};
    // The second share takes the rest of the integer division, so the sum is exact: 425 splits
    // into 141 and 284. With 0 only the other lesson's 1000 s are on record, and counting them
    // would show 16:40 instead of 0:00.
    if (seconds > 0)
        secs << std::pair{QStringLiteral("ㄱ"), seconds / 3}
             << std::pair{QStringLiteral("ㄴ"), seconds - seconds / 3};
    t.writeUserFile(atOutro(0, secs));
    t.start();
    LessonOutroManager ctrl;
    ctrl.init(t.services());
    ctrl.componentComplete();
    QCOMPARE(ctrl.timeLabel()->text(), text);
}

// The expected text is the label's markup, one tinted sprite per primitive with a space between
// them. An empty string stands for a lesson that has none to show.
void TstLessonOutro::primitivesOfTheLesson_data() {
    QTest::addColumn<QString>("content");
    QTest::addColumn<int>("lesson");
    QTest::addColumn<QString>("pictures");
    QTest::newRow("debut in the lesson, the reversed one left out")
        << CourseDir << 0 << R"(<color=#3366CC><sprite name="prim_corner" tint=1>)";
    QTest::newRow("debut in another lesson") << CourseDir << 1 << "";
    QTest::newRow("listed once at its debut; not shown in stories left out")
        << Outro << 0
        << R"(<color=#FF8000><sprite name="p_one" tint=1> <color=#1A334D><sprite name="p_three" tint=1>)";
    QTest::newRow("only one of an earlier lesson") << Outro << 1 << "";
}

void TstLessonOutro::primitivesOfTheLesson() {
    QFETCH(QString, content);
    QFETCH(int, lesson);
    QFETCH(QString, pictures);
    TestApp t(content);
    t.writeUserFile(atOutro(lesson));
    t.start();
    LessonOutroManager ctrl;
    ctrl.init(t.services());
    ctrl.componentComplete();
    QCOMPARE(ctrl.primitivesLabel()->text(), pictures);
    // The panel must follow the text: hidden when the list is empty, shown otherwise.
    QCOMPARE(ctrl.primitivesPanel()->active(), !pictures.isEmpty());
}

void TstLessonOutro::oneTilePerCharacter_data() {
    QTest::addColumn<QString>("content");
    QTest::addColumn<int>("lesson");
    QTest::addColumn<QStringList>("romaji");
    QTest::newRow("two") << CourseDir << 0 << QStringList{"g", "n"};
    QTest::newRow("three") << CourseDir << 1 << QStringList{"a_hangul", "ng", "i_hangul"};
    QTest::newRow("one: only the authored tile") << CourseDir << 2 << QStringList{"g"};
    QTest::newRow("strokes of several lengths") << Outro << 0 << QStringList{"ja", "cha", "ka"};
}

void TstLessonOutro::oneTilePerCharacter() {
    QFETCH(QString, content);
    QFETCH(int, lesson);
    QFETCH(QStringList, romaji);
    TestApp t(content);
    t.writeUserFile(atOutro(lesson));
    AppManager& app = t.start();
    LessonOutroManager ctrl;
    // Before init() the panel holds a single tile. Its pointer is kept to show later that it is
    // reused as the first tile rather than replaced.
    QCOMPARE(tiles(ctrl).size(), 1);
    MojiRomajiTile* authored = tiles(ctrl).first();
    ctrl.init(t.services());
    ctrl.componentComplete();

    const QList<MojiRomajiTile*> shown = tiles(ctrl);
    // A failed QCOMPARE leaves the test, so the loop can index romaji with i without running past
    // its end.
    QCOMPARE(shown.size(), romaji.size());
    QCOMPARE(shown.first(), authored);
    for (int i = 0; i < shown.size(); ++i) {
        QVERIFY(shown[i] && shown[i]->active());
        QCOMPARE(shown[i]->romajiLabel()->text(), romaji[i]);
        const StrokePattern* pattern = app.CurLesson()->characters[i]->gesturePattern;
        QCOMPARE(shown[i]->moji()->GesturePattern(), pattern);
        // The character's strokes and nothing copied from another tile.
        QCOMPARE(shown[i]->moji()->strokes().size(), qsizetype(pattern->strokes.size()));
        // A filled moji has one child more than it has strokes. Strokes left over from another
        // tile would raise this count.
        QCOMPARE(shown[i]->moji()->children().size(), qsizetype(pattern->strokes.size()) + 1);
        QCOMPARE(shown[i]->moji()->strokes().first()->points().first(),
                 toQPointF(pattern->strokes[0].points[0]));
    }
}

void TstLessonOutro::headerTitleAndBody() {
    TestApp t(Outro);
    // Index 1 is shown to the learner as lesson 2, and locIndex 3 selects the French texts.
    t.writeUserFile(atOutro(1, {}, 3));
    t.start();
    LessonOutroManager ctrl;
    ctrl.init(t.services());
    ctrl.componentComplete();
    QCOMPARE(ctrl.headerLabel()->text(), QStringLiteral("Hangul"));
    QCOMPARE(ctrl.lessonProgCounter()->counterMax(), 2);
    QCOMPARE(ctrl.lessonProgCounter()->CounterValue(), 2);
    QCOMPARE(ctrl.titleLabel()->text(), QStringLiteral("Leçon 2 finie (2)"));
    QCOMPARE(ctrl.bodyLabel()->text(), QStringLiteral("Reuse done (fr)"));
}

void TstLessonOutro::buttons_data() {
    QTest::addColumn<int>("lesson");
    QTest::addColumn<QString>("scene");
    QTest::addColumn<int>("phase");
    QTest::addColumn<int>("nextLesson");
    // Continue moves the index from 0 to 1 and the phase to 1. After the last lesson, index 2,
    // there is nothing to advance to, so the index stays and only the phase changes.
    QTest::newRow("to the next lesson's intro") << 0 << "LessonIntro" << 1 << 1;
    QTest::newRow("after the last lesson, the bonus lesson") << 2 << "BonusLesson" << 7 << 2;
}

void TstLessonOutro::buttons() {
    QFETCH(int, lesson);
    QFETCH(QString, scene);
    QFETCH(int, phase);
    QFETCH(int, nextLesson);
    TestApp t;
    t.writeUserFile(atOutro(lesson));
    t.start();
    QCOMPARE(t.scene(), QStringLiteral("LessonOutro"));
    LessonOutroManager ctrl;
    ctrl.init(t.services());
    ctrl.componentComplete();

    // Practice reviews the lesson's characters and leaves the course where it is; the menu button
    // waits for the menu.
    const QByteArray before = t.readUserFile();
    ctrl.OnClickMenuButton();
    QCOMPARE(t.scene(), QStringLiteral("LessonOutro"));
    ctrl.OnClickPracticeButton();
    QCOMPARE(t.scene(), QStringLiteral("Practice"));
    // Compared byte for byte, so any progress or phase saved on the way to practice would show up
    // here.
    QCOMPARE(t.readUserFile(), before);
    // Continue has to be tried from the outro, so the test first goes back there.
    t.app->ReturnToBookmark();
    QCOMPARE(t.scene(), QStringLiteral("LessonOutro"));

    ctrl.OnClickContinueButton();
    QCOMPARE(t.scene(), scene);
    QCOMPARE(saved(t).value("appPhase").toInt(), phase);
    QCOMPARE(saved(t).value("lessonIndex").toInt(), nextLesson);
}

void TstLessonOutro::sceneInAWindow() {
    TestApp t;
    // 40 + 25 = 65 seconds, which the time label below must show as 1:05. The file has to exist
    // before AppWindow starts the app; t itself is never started here.
    t.writeUserFile(atOutro(0, {{QStringLiteral("ㄱ"), 40}, {QStringLiteral("ㄴ"), 25}}));
    AppWindow w;
    w.saveOnFailure("outro");
    QVERIFY(w.exposed());
    AppManager* app = w.app;
    QQuickWindow* window = w.window;
    QCOMPARE(w.scene(), QStringLiteral("LessonOutro"));
    QQuickItem* root = window->contentItem();

    QCOMPARE(AppWindow::find(root, "titleLabel")->property("text").toString(),
             QStringLiteral("Lesson 1 done"));
    QVERIFY(AppWindow::find(root, "bodyLabel")
                ->property("text")
                .toString()
                .contains("Outro of Lessons/Hangul/01-corners.json (en)"));
    QCOMPARE(AppWindow::find(root, "timeLabel")->property("text").toString(),
             QStringLiteral("1:05"));
    QVERIFY(AppWindow::find(root, "primitivesPanel")->isVisible());
    // The scene's label holds an image URL with the tint in it, where the manager's own label
    // holds sprite markup.
    QVERIFY(AppWindow::find(root, "primitivesLabel")
                ->property("text")
                .toString()
                .contains("image://asset/Sprites/prim_corner?tint=3366CC"));
    QList<QQuickItem*> tileItems, mojiItems;
    findItems(root, "tile", tileItems);
    findItems(root, "tileMoji", mojiItems);
    QCOMPARE(tileItems.size(), 2);
    QCOMPARE(mojiItems.size(), 2);
    for (QQuickItem* m : mojiItems) {
        QVERIFY(m->isVisible());
        int lines = 0;
        // Adds 1 for each visible polyline; hidden ones don't count. inherits() compares class
        // names from the meta-object, so the namespace is part of the name.
        for (QQuickItem* c : m->childItems())
            lines += c->inherits("sseugi::PolylineItem") && c->isVisible();
        QCOMPARE(lines, 1); // both characters of the fixture lesson have one stroke
    }
    QVERIFY(AppWindow::find(root, "practiceButton")->isVisible());

    // The picture lands in the working directory for viewing and is not compared with anything. It
    // is taken before the click, which leaves this scene.
    const QString dir = QDir::currentPath() + QStringLiteral("/outro");
    QDir().mkpath(dir);
    window->grabWindow().save(dir + QStringLiteral("/lesson-outro.png"));

    QQuickItem* button = AppWindow::find(root, "continueButton");
    QVERIFY(button && button->isVisible());
    // The click goes to the button's centre in scene coordinates and so passes through the
    // window's event delivery and the QML, unlike the direct OnClick calls in buttons(). The scene
    // is checked right after it without waiting, so the switch must happen within the click.
    QTest::mouseClick(
        window, Qt::LeftButton, Qt::NoModifier,
        button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
    QCOMPARE(w.scene(), QStringLiteral("LessonIntro"));
    QCOMPARE(app->LessonIndex(), 1);
}

// Generates main(). The moc include after it is needed because the Q_OBJECT class is declared in
// this .cpp and not in a header.
QTEST_MAIN(TstLessonOutro)
#include "tst_lessonoutro.moc"
