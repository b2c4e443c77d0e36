// Each built scene in the real window, as a screen reader and a small or large phone see it: every
// control has a role and a name in the learner's language, symbols are named by what they do,
// disabled controls say so, and no text is drawn outside its item or the window.
// A new scene is checked by adding one row to sceneRows().
#include "TestSupport.h"

#include "platform/SceneManager.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>

using namespace sseugi;
using namespace sseugi::test;

class TstScreensWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Clock::useManualTime(); }
    void accessibleControls_data();
    void accessibleControls();
    void layoutFitsTheWindow_data();
    void layoutFitsTheWindow();
    void escapeClosesADialogAndTabReachesEveryButton();
    void theDrawingAreaIsAnElementOfItsOwn_data();
    void theDrawingAreaIsAnElementOfItsOwn();
};

namespace {
struct SceneRow {
    const char* scene;
    const char* buttonName; // an objectName of the scene's that names a button
};
const SceneRow sceneRows[] = {
    {"AppIntro", "nextButton"},        {"LessonIntro", "startButton"},
    {"LessonOutro", "continueButton"}, {"BonusLesson", "nextButton"},
    {"AppOutro", "rateButton"},        {"Settings", "nextButton"},
    {"About", "backButton"},
};

// The shipped course, whose texts are the ones a learner reads.
struct Window : TestApp, AppWindow {
    Window(const QString& scene, int locIndex, QSize size)
        : TestApp(QStringLiteral(SSEUGI_CONTENT_DIR)) {
        window->resize(size);
        AppWindow::app->OnChangedLanguage(locIndex);
        SceneManager::instance()->load(scene);
        QCoreApplication::processEvents();
    }
};

// A learner at the intro of the first lesson, as the course flow brings one there.
struct AtFirstLesson {
    TestApp t{QStringLiteral(SSEUGI_CONTENT_DIR)};
    explicit AtFirstLesson(int locIndex) {
        t.writeUserFile(QStringLiteral(R"({"$type": "Userdata", "version": "%1", "lessonIndex": 0,
            "characterIndex": 0, "appPhase": 1, "kanaSet": 2, "locIndex": %2, "progress": []})")
                            .arg(SSEUGI_VERSION)
                            .arg(locIndex)
                            .toUtf8());
    }
};
struct FirstLessonWindow : AtFirstLesson, AppWindow {
    explicit FirstLessonWindow(int locIndex) : AtFirstLesson(locIndex) {}
};

void walk(QAccessibleInterface* iface, QList<QAccessibleInterface*>& out, int depth = 0) {
    if (!iface || depth > 60)
        return;
    out << iface;
    for (int i = 0; i < iface->childCount(); ++i)
        walk(iface->child(i), out, depth + 1);
}
} // namespace

void TstScreensWindow::accessibleControls_data() {
    QTest::addColumn<QString>("scene");
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<int>("locIndex");
    QTest::addColumn<QString>("settingsName");
    for (const SceneRow& r : sceneRows) {
        QTest::addRow("%s in English", r.scene) << r.scene << r.buttonName << 0 << "Settings";
        QTest::addRow("%s in French", r.scene) << r.scene << r.buttonName << 3 << "Réglages";
    }
}

void TstScreensWindow::accessibleControls() {
    QFETCH(QString, scene);
    QFETCH(QString, buttonName);
    QFETCH(int, locIndex);
    QFETCH(QString, settingsName);
    Window w(scene, locIndex, {360, 640});
    w.saveOnFailure("a11y-" + scene);
    QVERIFY(w.exposed());
    QCOMPARE(w.scene(), scene);
    QList<QAccessibleInterface*> all;
    walk(QAccessible::queryAccessibleInterface(w.window), all);
    QVERIFY(!all.isEmpty());
    int buttons = 0;
    bool sawNamed = false, sawSettings = false;
    QQuickItem* named = w.item(buttonName);
    QVERIFY2(named, qPrintable(buttonName));
    for (QAccessibleInterface* a : all) {
        auto* item = qobject_cast<QQuickItem*>(a->object());
        if (!item || !item->isVisible() || a->role() != QAccessible::Button)
            continue;
        ++buttons;
        const QString name = a->text(QAccessible::Name);
        QVERIFY2(!name.trimmed().isEmpty(), qPrintable(item->objectName()));
        // A symbol is what the button shows, never what a screen reader says.
        QVERIFY2(!name.contains(QChar(0x2699)) && !name.contains(QChar(0x2630)), qPrintable(name));
        QVERIFY2(!name.contains(QLatin1Char('<')), qPrintable(name)); // no markup read out
        QCOMPARE(a->state().disabled, !item->isEnabled());
        QVERIFY2(a->state().focusable, qPrintable(name));
        if (item == named || named->parentItem() == item)
            sawNamed = true;
        if (name == settingsName)
            sawSettings = true;
        // Where the button is drawn on the screen, at the size it is drawn.
        const QRectF drawn = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        const QRect expected(w.window->mapToGlobal(drawn.topLeft().toPoint()),
                             drawn.size().toSize());
        const QRect reported = a->rect();
        QVERIFY2(std::abs(reported.left() - expected.left()) <= 1 &&
                     std::abs(reported.top() - expected.top()) <= 1 &&
                     std::abs(reported.width() - expected.width()) <= 1 &&
                     std::abs(reported.height() - expected.height()) <= 1,
                 qPrintable(QStringLiteral("%1: %2,%3 %4x%5 reported, drawn at %6,%7 %8x%9")
                                .arg(name)
                                .arg(reported.left())
                                .arg(reported.top())
                                .arg(reported.width())
                                .arg(reported.height())
                                .arg(expected.left())
                                .arg(expected.top())
                                .arg(expected.width())
                                .arg(expected.height())));
    }
    QVERIFY(buttons > 0);
    QVERIFY2(sawNamed, qPrintable(buttonName));
    // The frame's settings button, or the screen's own settings button.
    if (scene != QLatin1String("Settings") && scene != QLatin1String("About"))
        QVERIFY2(sawSettings, qPrintable(settingsName));
}

void TstScreensWindow::layoutFitsTheWindow_data() {
    QTest::addColumn<QString>("scene");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("locIndex");
    // The longer French texts on both phones; English on the desktop too.
    for (const SceneRow& r : sceneRows)
        for (const QSize s : {QSize(360, 640), QSize(430, 932), QSize(1280, 800)})
            for (const int loc : {0, 3})
                if (loc == 0 || s.width() < s.height())
                    QTest::addRow("%s at %dx%d in %s", r.scene, s.width(), s.height(),
                                  loc ? "French" : "English")
                        << r.scene << s << loc;
}

void TstScreensWindow::layoutFitsTheWindow() {
    QFETCH(QString, scene);
    QFETCH(QSize, size);
    QFETCH(int, locIndex);
    Window w(scene, locIndex, size);
    const QString shot = QStringLiteral("layout-%1-%2x%3-%4")
                             .arg(scene)
                             .arg(size.width())
                             .arg(size.height())
                             .arg(locIndex);
    w.saveOnFailure(shot);
    QVERIFY(w.exposed());
    QTRY_COMPARE(w.window->size(), size);
    // SSEUGI_SHOTS_DIR keeps a picture of every row, to look at.
    if (const QString dir = qEnvironmentVariable("SSEUGI_SHOTS_DIR"); !dir.isEmpty())
        QVERIFY(w.window->grabWindow().save(dir + QLatin1Char('/') + shot + ".png"));
    QQuickItem* stage = w.item(QStringLiteral("stage"));
    QVERIFY(stage);
    const QRectF s = stage->mapRectToScene(QRectF(0, 0, stage->width(), stage->height()));
    // No bands above and below: the scene runs from the window's top to its bottom.
    QVERIFY2(std::abs(s.top()) < 1 && std::abs(s.bottom() - size.height()) < 1,
             qPrintable(QStringLiteral("%1,%2").arg(s.top()).arg(s.bottom())));
    QVERIFY(s.left() > -1 && s.right() < size.width() + 1);
    // Every visible text inside its item and inside the window, left to right.
    std::function<void(QQuickItem*)> check = [&](QQuickItem* i) {
        if (!i->isVisible() || i->opacity() == 0)
            return;
        if (i->inherits("QQuickText") && !i->property("text").toString().isEmpty() &&
            i->width() > 0) {
            const qreal painted = i->property("paintedWidth").toReal();
            QVERIFY2(painted <= i->width() + 1, qPrintable(QStringLiteral("%1: %2 wide in %3")
                                                               .arg(i->property("text").toString())
                                                               .arg(painted)
                                                               .arg(i->width())));
            const QRectF r = i->mapRectToScene(QRectF(0, 0, i->width(), i->height()));
            QVERIFY2(r.left() >= -1 && r.right() <= size.width() + 1,
                     qPrintable(i->property("text").toString()));
        }
        for (QQuickItem* c : i->childItems())
            check(c);
    };
    check(w.item(QStringLiteral("sceneLoader")));
}

void TstScreensWindow::escapeClosesADialogAndTabReachesEveryButton() {
    Window w(QStringLiteral("Settings"), 0, {360, 640});
    w.saveOnFailure(QStringLiteral("keyboard"));
    QVERIFY(w.exposed());
    // Tab walks the screen's buttons, each showing its focus, and Space presses the focused one.
    QStringList reached;
    for (int i = 0; i < 12 && !reached.contains(QStringLiteral("reminderButton")); ++i) {
        QTest::keyClick(w.window, Qt::Key_Tab);
        if (QQuickItem* f = w.window->activeFocusItem())
            reached << f->objectName();
    }
    QVERIFY2(reached.contains(QStringLiteral("resetButton")), qPrintable(reached.join(',')));
    QVERIFY2(reached.contains(QStringLiteral("reminderButton")), qPrintable(reached.join(',')));
    // Reading order: reset comes before the reminder, as on the screen.
    QVERIFY(reached.indexOf(QStringLiteral("resetButton")) <
            reached.indexOf(QStringLiteral("reminderButton")));
    QTest::keyClick(w.window, Qt::Key_Space);
    QQuickItem* card = w.item(QStringLiteral("alertCard"));
    QVERIFY(card);
    QTRY_VERIFY(card->isVisible());
    Clock::step(2.0); // the dialog's buttons take input once it has popped up
    QCOMPARE(w.window->activeFocusItem(), card->parentItem());
    Node* overlay = w.AppWindow::app->overlay();
    QCOMPARE(overlay->children().size(), 1);
    QTest::keyClick(w.window, Qt::Key_Escape);
    // The dialog goes with its pop-out, on the test's clock.
    for (int i = 0; i < 30 && !overlay->children().isEmpty(); ++i) {
        Clock::step(0.1);
        QCoreApplication::processEvents();
    }
    QVERIFY(overlay->children().isEmpty());
    QCOMPARE(w.scene(), QStringLiteral("Settings"));
}

void TstScreensWindow::theDrawingAreaIsAnElementOfItsOwn_data() {
    QTest::addColumn<int>("locIndex");
    QTest::addColumn<QString>("name");
    QTest::newRow("English") << 0 << "Drawing area";
    QTest::newRow("French") << 3 << "Zone de dessin";
}

void TstScreensWindow::theDrawingAreaIsAnElementOfItsOwn() {
    QFETCH(int, locIndex);
    QFETCH(QString, name);
    FirstLessonWindow w(locIndex);
    w.window->resize(360, 640);
    w.saveOnFailure(QStringLiteral("drawing-area"));
    QVERIFY(w.exposed());
    QCOMPARE(w.t.scene(), QStringLiteral("LessonIntro"));
    w.click("startButton");
    QCOMPARE(w.t.scene(), QStringLiteral("Lesson"));
    // The lesson shows the drawing phase when the learner asks to write.
    w.click("drawButton");
    for (int i = 0; i < 20 && !w.item("drawingArea")->isVisible(); ++i) {
        Clock::step(0.1);
        QCoreApplication::processEvents();
    }
    QVERIFY(w.item("drawingArea")->isVisible());
    QList<QAccessibleInterface*> all;
    walk(QAccessible::queryAccessibleInterface(w.window), all);
    QList<QAccessibleInterface*> canvases;
    for (QAccessibleInterface* a : all)
        if (a->role() == QAccessible::Canvas)
            canvases << a;
    QCOMPARE(canvases.size(), 1);
    QCOMPARE(canvases[0]->text(QAccessible::Name), name);
    auto* item = qobject_cast<QQuickItem*>(canvases[0]->object());
    QVERIFY(item);
    // Where the surface is drawn, at its drawn size.
    const QRectF drawn = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const QRect reported = canvases[0]->rect();
    QVERIFY(std::abs(reported.width() - drawn.width()) <= 1);
    QVERIFY(std::abs(reported.height() - drawn.height()) <= 1);
    QVERIFY(reported.width() > 100);
}

QTEST_MAIN(TstScreensWindow)
#include "tst_screens_window.moc"
