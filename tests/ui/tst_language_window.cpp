// The language chooser in the real window, on the settings screen and on the course intro's first
// page: chosen by mouse, touch and keyboard it changes the interface at once and the record keeps
// it; its open list stays inside the window on small and large phones; a screen reader hears each
// language by its own name and which one is chosen.
#include "TestSupport.h"

#include <QAccessible>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

using namespace sseugi;
using namespace sseugi::test;

class TstLanguageWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Clock::useManualTime(); }
    void choosingALanguage_data();
    void choosingALanguage();
    void theOpenListStaysInsideTheWindow_data();
    void theOpenListStaysInsideTheWindow();
    void closingTheListChoosesNothing_data();
    void closingTheListChoosesNothing();
    void theIntroOffersTheLanguageOnlyOnItsFirstPage();
    void anOpenListGoesWithItsScreen();
    void aLanguageTheAppDoesNotHaveChangesNothing_data();
    void aLanguageTheAppDoesNotHaveChangesNothing();
};

namespace {
const QStringList ownNames = {"English", "Italiano", "Português (Brasil)", "Français", "Español"};

// The shipped course, whose texts a learner reads. On the settings screen the learner is at the
// first lesson's intro; on the course intro it is a first run.
struct Record : TestApp {
    explicit Record(const QString& scene) : TestApp(QStringLiteral(SSEUGI_CONTENT_DIR)) {
        if (scene == QLatin1String("Settings"))
            writeUserFile(QStringLiteral(R"({"$type": "Userdata", "version": "%1",
                "lessonIndex": 0, "characterIndex": 0, "appPhase": 1, "kanaSet": 2,
                "locIndex": 0, "progress": []})")
                              .arg(SSEUGI_VERSION)
                              .toUtf8());
    }
};
struct Window : Record, AppWindow {
    Window(const QString& scene, QSize size) : Record(scene) {
        window->resize(size);
        if (scene == QLatin1String("Settings"))
            AppWindow::app->OnClickSettingsButton();
        QCoreApplication::processEvents();
    }

    int savedLocIndex() const {
        return QJsonDocument::fromJson(readUserFile()).object().value("locIndex").toInt(-1);
    }
    // Whether a visible text of the scene reads exactly `text`.
    bool shows(const QString& text) const {
        std::function<bool(QQuickItem*)> walk = [&](QQuickItem* i) {
            if (!i->isVisible())
                return false;
            if (i->inherits("QQuickText") && i->property("text").toString() == text)
                return true;
            for (QQuickItem* c : i->childItems())
                if (walk(c))
                    return true;
            return false;
        };
        return walk(item(QStringLiteral("sceneLoader")));
    }
    QRectF onWindow(QQuickItem* i) const {
        return i->mapRectToScene(QRectF(0, 0, i->width(), i->height()));
    }
    QQuickItem* entry(const QString& chooser, int i) const {
        return item(chooser + QStringLiteral("Option%1").arg(i));
    }
};

QAccessibleInterface* accessibleOf(QQuickWindow* window, QQuickItem* item) {
    const QList<QAccessibleInterface*> all =
        accessibleTree(QAccessible::queryAccessibleInterface(window));
    for (QAccessibleInterface* a : all)
        if (a->object() == item)
            return a;
    return nullptr;
}

// The focus ring AppButton draws: a visible frame in the theme's focus colour.
bool showsFocusRing(QQuickItem* item) {
    for (QQuickItem* c : item->childItems()) {
        QObject* border = c->property("border").value<QObject*>();
        if (c->isVisible() && border &&
            border->property("color").value<QColor>() == QColor(0x1F, 0x5F, 0xBF))
            return true;
    }
    return false;
}

enum Input { Mouse, Touch, Keyboard };

// Tabs until the chooser has the focus, as a keyboard user reaches it.
bool tabTo(Window& w, QQuickItem* target) {
    for (int i = 0; i < 20; ++i) {
        QTest::keyClick(w.window, Qt::Key_Tab);
        if (w.window->activeFocusItem() == target)
            return true;
    }
    return false;
}

void tap(Window& w, QQuickItem* it, Input input) {
    static QPointingDevice* touch = QTest::createTouchDevice();
    const QPoint p = w.onWindow(it).center().toPoint();
    if (input == Touch) {
        QTest::touchEvent(w.window, touch).press(0, p);
        QTest::touchEvent(w.window, touch).release(0, p);
    } else {
        QTest::mouseClick(w.window, Qt::LeftButton, Qt::NoModifier, p);
    }
    QCoreApplication::processEvents();
}

// Opens the chooser's list with the input given; the keyboard reaches it by Tab first.
void openList(Window& w, QQuickItem* chooser, Input input) {
    if (input == Keyboard) {
        QVERIFY(!showsFocusRing(chooser));
        QVERIFY2(tabTo(w, chooser), "Tab never reached the chooser");
        QVERIFY(showsFocusRing(chooser));
        QTest::keyClick(w.window, Qt::Key_Space);
    } else {
        tap(w, chooser, input);
    }
    QTRY_VERIFY(chooser->property("open").toBool());
}
} // namespace

void TstLanguageWindow::choosingALanguage_data() {
    QTest::addColumn<QString>("scene");
    QTest::addColumn<int>("input");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("englishText");
    QTest::addColumn<QString>("chosenText");
    QTest::addColumn<QString>("chosenLabel"); // the chooser's accessible name afterwards
    const struct {
        const char* scene;
        const char* english;
        const char* portuguese;
        const char* french;
    } screens[] = {
        {"Settings", "Settings", "Configurações", "Réglages"},
        {"AppIntro", "Welcome to Sseugi", "Boas-vindas ao Sseugi", "Bienvenue dans Sseugi"},
    };
    for (const auto& s : screens) {
        QTest::addRow("%s by mouse", s.scene)
            << s.scene << int(Mouse) << QSize(360, 640) << 2 << s.english << s.portuguese
            << "Idioma: Português (Brasil)";
        QTest::addRow("%s by touch on a large phone", s.scene)
            << s.scene << int(Touch) << QSize(430, 932) << 2 << s.english << s.portuguese
            << "Idioma: Português (Brasil)";
        QTest::addRow("%s by keyboard", s.scene) << s.scene << int(Keyboard) << QSize(360, 640) << 3
                                                 << s.english << s.french << "Langue: Français";
    }
}

void TstLanguageWindow::choosingALanguage() {
    QFETCH(QString, scene);
    QFETCH(int, input);
    QFETCH(QSize, size);
    QFETCH(int, choice);
    QFETCH(QString, englishText);
    QFETCH(QString, chosenText);
    QFETCH(QString, chosenLabel);
    Window w(scene, size);
    w.saveOnFailure("language-" + scene);
    QVERIFY(w.exposed());
    QCOMPARE(w.AppWindow::scene(), scene);
    QQuickItem* chooser = w.item(QStringLiteral("languageDropdown"));
    QVERIFY(chooser && chooser->isVisible());
    QVERIFY(w.shows(englishText));
    QAccessibleInterface* box = accessibleOf(w.window, chooser);
    QVERIFY(box);
    QCOMPARE(box->role(), QAccessible::ComboBox);
    QCOMPARE(box->text(QAccessible::Name), QStringLiteral("Language: English"));

    openList(w, chooser, Input(input));
    // Each language by its own name, as a choice of its own; only the one spoken is checked.
    for (int i = 0; i < ownNames.size(); ++i) {
        QAccessibleInterface* a = accessibleOf(w.window, w.entry("languageDropdown", i));
        QVERIFY2(a, qPrintable(ownNames[i]));
        QCOMPARE(a->role(), QAccessible::RadioButton);
        QCOMPARE(a->text(QAccessible::Name), ownNames[i]);
        QVERIFY(a->state().checkable);
        QCOMPARE(bool(a->state().checked), i == 0);
        QVERIFY(a->state().focusable);
    }
    if (input == Keyboard) {
        // The open list takes the focus on the language spoken; the arrows walk it.
        QCOMPARE(w.window->activeFocusItem(), w.entry("languageDropdown", 0));
        for (int i = 0; i < choice; ++i)
            QTest::keyClick(w.window, Qt::Key_Down);
        QCOMPARE(w.window->activeFocusItem(), w.entry("languageDropdown", choice));
        QVERIFY(showsFocusRing(w.entry("languageDropdown", choice)));
        QVERIFY(!showsFocusRing(w.entry("languageDropdown", 0)));
        if (const QString dir = qEnvironmentVariable("SSEUGI_SHOTS_DIR"); !dir.isEmpty())
            QVERIFY(w.window->grabWindow().save(dir + QLatin1Char('/') + scene + "-walking.png"));
        QTest::keyClick(w.window, Qt::Key_Return);
    } else {
        tap(w, w.entry("languageDropdown", choice), Input(input));
    }

    QVERIFY(!chooser->property("open").toBool());
    QCOMPARE(w.AppWindow::app->LocIndex(), choice);
    QCOMPARE(w.savedLocIndex(), choice);
    // The screen speaks the language at once, where it stands.
    QCOMPARE(w.AppWindow::scene(), scene);
    QVERIFY2(w.shows(chosenText), qPrintable(chosenText));
    QVERIFY(!w.shows(englishText));
    QCOMPARE(chooser->property("currentIndex").toInt(), choice);
    box = accessibleOf(w.window, chooser);
    QVERIFY(box);
    QCOMPARE(box->text(QAccessible::Name), chosenLabel);
    if (input == Keyboard) // the focus goes back to the box, to carry on from there
        QCOMPARE(w.window->activeFocusItem(), chooser);

    const QString shots = qEnvironmentVariable("SSEUGI_SHOTS_DIR");
    const QString shot = QStringLiteral("%1/%2-%3-%4x%5")
                             .arg(shots, scene, ownNames[choice].left(2))
                             .arg(size.width())
                             .arg(size.height());
    if (!shots.isEmpty())
        QVERIFY(w.window->grabWindow().save(shot + ".png"));

    // Opened again, the list marks the new language.
    openList(w, chooser, Input(input == Keyboard ? Mouse : input));
    for (int i = 0; i < ownNames.size(); ++i) {
        QAccessibleInterface* a = accessibleOf(w.window, w.entry("languageDropdown", i));
        QVERIFY(a);
        QCOMPARE(bool(a->state().checked), i == choice);
    }
    if (!shots.isEmpty())
        QVERIFY(w.window->grabWindow().save(shot + "-open.png"));
}

void TstLanguageWindow::theOpenListStaysInsideTheWindow_data() {
    QTest::addColumn<QString>("scene");
    QTest::addColumn<QString>("chooser");
    QTest::addColumn<int>("count");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("atTheBottom"); // the box moved to the foot of the screen
    for (const QSize s : {QSize(360, 640), QSize(430, 932), QSize(1280, 800)}) {
        QTest::addRow("settings language at %dx%d", s.width(), s.height())
            << "Settings"
            << "languageDropdown" << 5 << s << false;
        QTest::addRow("settings script at %dx%d", s.width(), s.height())
            << "Settings"
            << "scriptDropdown" << 3 << s << false;
        QTest::addRow("intro language at %dx%d", s.width(), s.height())
            << "AppIntro"
            << "languageDropdown" << 5 << s << false;
    }
    // With no room below, the list opens above the box.
    QTest::addRow("settings language at the bottom at 360x640")
        << "Settings"
        << "languageDropdown" << 5 << QSize(360, 640) << true;
}

void TstLanguageWindow::theOpenListStaysInsideTheWindow() {
    QFETCH(QString, scene);
    QFETCH(QString, chooser);
    QFETCH(int, count);
    QFETCH(QSize, size);
    Window w(scene, size);
    w.saveOnFailure(
        QStringLiteral("language-list-%1-%2x%3").arg(chooser).arg(size.width()).arg(size.height()));
    QVERIFY(w.exposed());
    QTRY_COMPARE(w.window->size(), size);
    QFETCH(bool, atTheBottom);
    QQuickItem* box = w.item(chooser);
    QVERIFY(box && box->isVisible());
    if (atTheBottom) {
        // Just above the screen's Back button, which stays where it is.
        box->setY(box->parentItem()->height() - box->height() - 250);
        QVERIFY(w.onWindow(box).bottom() > size.height() * 0.7);
        QVERIFY(w.onWindow(box).bottom() < w.onWindow(w.item("backButton")).top());
    }
    if (const QString dir = qEnvironmentVariable("SSEUGI_SHOTS_DIR"); !dir.isEmpty())
        QVERIFY(w.window->grabWindow().save(QStringLiteral("%1/%2-closed-%3x%4.png")
                                                .arg(dir, scene)
                                                .arg(size.width())
                                                .arg(size.height())));
    openList(w, box, Mouse);
    const QRectF inside(0, 0, size.width(), size.height());
    const QRectF list = w.onWindow(w.item(chooser + "List"));
    QVERIFY2(inside.contains(list), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                   .arg(list.x())
                                                   .arg(list.y())
                                                   .arg(list.width())
                                                   .arg(list.height())));
    // Drawn at the scene's scale: the list is as wide as the box it opens from, and beside it
    // rather than over it.
    const QRectF boxRect = w.onWindow(box);
    QVERIFY(std::abs(list.width() - boxRect.width()) <= 1);
    QVERIFY2(list.top() >= boxRect.bottom() || list.bottom() <= boxRect.top(),
             qPrintable(QStringLiteral("list %1..%2, box %3..%4")
                            .arg(list.top())
                            .arg(list.bottom())
                            .arg(boxRect.top())
                            .arg(boxRect.bottom())));
    // SSEUGI_SHOTS_DIR keeps a picture of every open list, to look at.
    if (const QString dir = qEnvironmentVariable("SSEUGI_SHOTS_DIR"); !dir.isEmpty())
        QVERIFY(w.window->grabWindow().save(dir + QLatin1Char('/') +
                                            QString::fromLatin1(QTest::currentDataTag())
                                                .replace(QLatin1Char(' '), QLatin1Char('-')) +
                                            ".png"));
    const QRect window(w.window->mapToGlobal(QPoint(0, 0)), size);
    for (int i = 0; i < count; ++i) {
        QQuickItem* e = w.entry(chooser, i);
        QVERIFY(e && e->isVisible());
        const QRectF r = w.onWindow(e);
        QVERIFY2(list.contains(r), qPrintable(e->objectName()));
        // The screen reader's rectangle is where the entry is drawn.
        QAccessibleInterface* a = accessibleOf(w.window, e);
        QVERIFY(a);
        QVERIFY2(window.contains(a->rect()), qPrintable(e->objectName()));
        QVERIFY(std::abs(a->rect().height() - r.height()) <= 1);
        // Every name whole, not cut short at the entry's edge.
        std::function<void(QQuickItem*)> check = [&](QQuickItem* c) {
            if (c->inherits("QQuickText") && c->isVisible())
                QVERIFY2(c->property("truncated").toBool() == false,
                         qPrintable(c->property("text").toString()));
            for (QQuickItem* k : c->childItems())
                check(k);
        };
        check(e);
    }
}

void TstLanguageWindow::closingTheListChoosesNothing_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("a tap beside the list") << "tap";
    QTest::newRow("a second tap on the box") << "box";
}

void TstLanguageWindow::closingTheListChoosesNothing() {
    QFETCH(QString, how);
    Window w(QStringLiteral("Settings"), {360, 640});
    w.saveOnFailure("language-close");
    QVERIFY(w.exposed());
    LogCapture log;
    QQuickItem* chooser = w.item(QStringLiteral("languageDropdown"));
    openList(w, chooser, how == QLatin1String("Escape") ? Keyboard : Mouse);
    if (how == QLatin1String("Escape")) {
        QTest::keyClick(w.window, Qt::Key_Down); // walking the list chooses nothing yet
        QTest::keyClick(w.window, Qt::Key_Escape);
        QCOMPARE(w.window->activeFocusItem(), chooser);
    } else if (how == QLatin1String("tap")) {
        // Below the list, over the reset button: the tap closes the list and presses nothing.
        const QRectF list = w.onWindow(w.item("languageDropdownList"));
        QTest::mouseClick(w.window, Qt::LeftButton, Qt::NoModifier,
                          QPoint(int(list.center().x()), int(list.bottom()) + 20));
    } else {
        tap(w, chooser, Mouse);
    }
    QTRY_VERIFY(!chooser->property("open").toBool());
    QCOMPARE(w.AppWindow::app->LocIndex(), 0);
    QVERIFY(!log.has("saved userdata"));
    QVERIFY(w.AppWindow::app->overlay()->children().isEmpty()); // no dialog opened under it
    QVERIFY(!w.item("languageDropdownList")->isVisible());
    QVERIFY(w.shows("Settings"));
}

// The choice belongs to the first page of a course still in its intro: a later page, and the
// intro opened once it is finished, show only their texts.
void TstLanguageWindow::theIntroOffersTheLanguageOnlyOnItsFirstPage() {
    Window w(QStringLiteral("AppIntro"), {360, 640});
    w.saveOnFailure("language-intro-pages");
    QVERIFY(w.exposed());
    QQuickItem* chooser = w.item(QStringLiteral("languageDropdown"));
    QVERIFY(chooser && chooser->isVisible());
    QQuickItem* page = w.item(QStringLiteral("page0"));
    // The page's text starts below the chooser.
    QVERIFY(w.onWindow(page).top() >= w.onWindow(chooser).bottom());
    w.click(QStringLiteral("nextButton"));
    QVERIFY(!chooser->isVisible());
    QVERIFY(w.onWindow(w.item(QStringLiteral("page1"))).top() < w.onWindow(chooser).bottom());
    w.click(QStringLiteral("backButton"));
    QVERIFY(chooser->isVisible());

    // Skipped from the first page: the intro is finished; shown again, it offers no choice.
    w.click(QStringLiteral("skipButton"));
    QTRY_COMPARE(w.AppWindow::app->appPhaseNumber(), int(AppPhase::LessonIntro));
    w.AppWindow::context.scenes().load(QStringLiteral("AppIntro"));
    QCoreApplication::processEvents();
    chooser = w.item(QStringLiteral("languageDropdown"));
    QVERIFY(chooser);
    QVERIFY(!chooser->isVisible());
    // Even called directly, the finished intro's choice changes nothing.
    QVERIFY(QMetaObject::invokeMethod(chooser, "activated", Q_ARG(int, 1)));
    QCOMPARE(w.AppWindow::app->LocIndex(), 0);
}

// The list is drawn on the stage, outside its screen's items: it still goes when the screen does.
void TstLanguageWindow::anOpenListGoesWithItsScreen() {
    Window w(QStringLiteral("Settings"), {360, 640});
    w.saveOnFailure("language-list-goes");
    QVERIFY(w.exposed());
    openList(w, w.item(QStringLiteral("languageDropdown")), Mouse);
    QPointer<QQuickItem> list = w.item(QStringLiteral("languageDropdownList"));
    QVERIFY(list && list->isVisible());
    w.AppWindow::context.scenes().load(QStringLiteral("About"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QTRY_VERIFY(list.isNull());
    // Nothing is left over the next screen: its back button takes a tap.
    w.click(QStringLiteral("backButton"));
    QCOMPARE(w.AppWindow::scene(), QStringLiteral("LessonIntro"));
}

void TstLanguageWindow::aLanguageTheAppDoesNotHaveChangesNothing_data() {
    QTest::addColumn<QString>("scene");
    QTest::addColumn<int>("choice");
    for (const char* scene : {"Settings", "AppIntro"}) {
        QTest::addRow("%s, before the first", scene) << scene << -1;
        QTest::addRow("%s, past the last", scene) << scene << 5;
        QTest::addRow("%s, the one spoken", scene) << scene << 0;
    }
}

// Whatever reaches the chooser's signal, only a language the app has is chosen and saved.
void TstLanguageWindow::aLanguageTheAppDoesNotHaveChangesNothing() {
    QFETCH(QString, scene);
    QFETCH(int, choice);
    Window w(scene, {360, 640});
    QVERIFY(w.exposed());
    LogCapture log;
    QObject* chooser = w.item(QStringLiteral("languageDropdown"));
    QVERIFY(chooser);
    QVERIFY(QMetaObject::invokeMethod(chooser, "activated", Q_ARG(int, choice)));
    QCOMPARE(w.AppWindow::app->LocIndex(), 0);
    QCOMPARE(chooser->property("currentIndex").toInt(), 0);
    QVERIFY(!log.has("saved userdata"));
    QCOMPARE(w.savedLocIndex(), 0);
}

QTEST_MAIN(TstLanguageWindow)
#include "tst_language_window.moc"
