// The Progress screen in the real window: its grid and charts at the window sizes of phones held
// upright and across, with the names a screen reader gives them; a letter's detail by a tap and by
// the keyboard; and the export then import of the progress through the screens' file dialogs.
// With SSEUGI_PROGRESS_SHOTS=DIR it saves a picture of each size and language into DIR.
#include "TestSupport.h"

#include "core/Localisation.h"
#include "progress/ProgressManager.h"

#include <QAccessible>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>

using namespace sseugi;
using namespace sseugi::test;

// Drives the app through a ProgressWindow that each test builds for itself, so no test depends on
// what another saved. Input goes in as taps, keys, accessibility actions and calls on the file
// dialogs. Results are read from the QML items, the ProgressManager behind them and the user file
// on disk.
class TstProgressWindow : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once before the tests. At 18:00 on 31 December the card of ㅓ, due at noon
    // that day, is already overdue, while the reviews of that morning still count as today's.
    void initTestCase() {
        Clock::useManualTime();
        // As a screen reader running does: the items' accessible names are made from now on.
        QAccessible::setActive(true);
        Clock::setNow(QDateTime(QDate(2026, 12, 31), QTime(18, 0)));
    }
    void gridAndChartsFitTheWindow_data();
    void gridAndChartsFitTheWindow();
    void aTapOrAKeyShowsTheLettersDetail();
    void exportThenImportThroughTheFileDialogs();
    void settingsOfferTheSameTransfer();
};

namespace {
// The tests run on the evening of the last day of 2026 (initTestCase).
qint64 secs(int month, int day, int hour = 12) {
    return QDateTime(QDate(month == 1 ? 2027 : 2026, month, day), QTime(hour, 0))
        .toSecsSinceEpoch();
}

// A learner in the first Hangul lesson who knows ㅣ, is due to review ㅓ and is learning ㅏ, as
// their record's cards and review log tell.
QByteArray learnerRecord(int loc) {
    QJsonObject u{{"$type", "Userdata"}, {"version", SSEUGI_VERSION},
                  {"lessonIndex", 0},    {"characterIndex", 2},
                  {"appPhase", 2},       {"kanaSet", 2},
                  {"locIndex", loc},     {"recordVersion", 3}};
    const auto prog = [](const char* kana, int exp, int lessonSecs) {
        return QJsonObject{{"$type", "CharProg"},
                           {"kana", QString::fromUtf8(kana)},
                           {"exp", exp},
                           {"lessonSecs", lessonSecs}};
    };
    // The lesson seconds add up to 4000 + 30 + 0 = 4030, which is the 1:07:10 on the time label
    // and the "1 h 7 min" of its accessible name.
    u.insert("progress", QJsonArray{prog("ㅣ", 260, 4000), prog("ㅓ", 45, 30), prog("ㅏ", 5, 0)});
    const auto card = [](const char* kana, double stability, qint64 last, qint64 due) {
        return QJsonObject{{"$type", "Card"},
                           {"script", "Hangul"},
                           {"letter", QString::fromUtf8(kana)},
                           {"stability", stability},
                           {"difficulty", 5.0},
                           {"lastReview", last},
                           {"due", due},
                           {"reps", 3},
                           {"lapses", 0}};
    };
    // Seen from 31 December at 18:00, ㅓ is six hours past due, while ㅣ has until 20 January and ㅏ
    // until 2 January. That gives one letter in each of the states Known, Due for review and
    // Learning.
    u.insert("cards", QJsonArray{card("ㅣ", 30, secs(12, 30), secs(1, 20)),
                                 card("ㅓ", 2.5, secs(12, 30), secs(12, 31)),
                                 card("ㅏ", 3, secs(12, 31, 10), secs(1, 2))});
    // A first-try answer gets grade 3 and another gets grade 2, so the grade and the firstTry flag
    // agree.
    const auto review = [](qint64 at, const char* kana, int xp, bool firstTry) {
        return QJsonObject{{"$type", "Review"},
                           {"at", at},
                           {"script", "Hangul"},
                           {"letter", QString::fromUtf8(kana)},
                           {"grade", firstTry ? 3 : 2},
                           {"firstTry", firstTry},
                           {"xp", xp}};
    };
    // XP by day: 120 on the 12th, 40 on the 30th and 20 on the 31st, 180 in all. The last two days
    // make the streak of 2. ㅓ is right first time in one of two reviews, ㅣ in three of three. The
    // XP of ㅣ in this log is 130, not its exp of 260, so the tests can tell the chart's source
    // from the detail's.
    u.insert("reviews", QJsonArray{review(secs(12, 12), "ㅣ", 60, true),
                                   review(secs(12, 12, 13), "ㅣ", 60, true),
                                   review(secs(12, 30), "ㅓ", 30, false),
                                   review(secs(12, 30, 13), "ㅣ", 10, true),
                                   review(secs(12, 31, 9), "ㅓ", 15, true),
                                   review(secs(12, 31, 10), "ㅏ", 5, false)});
    return QJsonDocument(u).toJson();
}

// The record is written in the constructor body, once the TestApp member exists.
struct Learner {
    TestApp t{QStringLiteral(SSEUGI_CONTENT_DIR)};
    explicit Learner(int loc) { t.writeUserFile(learnerRecord(loc)); }
};

// The order of the bases matters: Learner is built first, so the record is on disk before the
// AppWindow constructor runs. On the way out the AppWindow goes first, while the TestApp still
// exists.
struct ProgressWindow : Learner, AppWindow {
    // The size is set before the screen loads, so the Progress scene is laid out for it from the
    // start.
    ProgressWindow(int loc, QSize size) : Learner(loc) {
        window->resize(size);
        open(QStringLiteral("Progress"));
    }
    // Loading a scene replaces the screen's items, so look up items, dialogs and the controller
    // again afterwards instead of keeping old pointers.
    void open(const QString& scene) {
        AppWindow::context.scenes().load(scene);
        settle();
    }
    // With manual time the clock moves only when stepped. Eight steps of 0.1, with the event loop
    // run after each, let animations, bindings and queued calls catch up before a test looks at
    // the result.
    void settle() {
        for (int i = 0; i < 8; ++i) {
            Clock::step(0.1);
            QCoreApplication::processEvents();
        }
    }
    // Climbs from the title through its parents to the first item whose controller property holds
    // a ProgressManager. An item without that property yields null and the climb goes on. The
    // result is null if the title is missing or no ancestor has one.
    ProgressManager* controller() const {
        QQuickItem* title = item(QStringLiteral("progressTitle"));
        for (QQuickItem* p = title; p; p = p->parentItem())
            if (auto* c = p->property("controller").value<ProgressManager*>())
                return c;
        return nullptr;
    }
    // The tiles come in the order of the item tree, parents before children, which lets a test
    // compare them with the course order.
    QList<QQuickItem*> tiles() const {
        QList<QQuickItem*> out;
        collect(window->contentItem(), out);
        return out;
    }
    static void collect(QQuickItem* it, QList<QQuickItem*>& out) {
        if (it->objectName().startsWith(QStringLiteral("tile_")) &&
            it->objectName() != "tileDetail")
            out << it;
        for (QQuickItem* c : it->childItems())
            collect(c, out);
    }
    QAccessibleInterface* accessible(QQuickItem* it) const {
        return QAccessible::queryAccessibleInterface(it);
    }
    // Null when the window has no object of that name, so callers check the result before using
    // it.
    QObject* dialog(const char* name) const {
        return window->findChild<QObject*>(QString::fromLatin1(name));
    }
    // Scrolls the screen's list until the item shows, as a finger would.
    void scrollTo(QQuickItem* it) {
        QQuickItem* list = item(QStringLiteral("progressList"));
        auto* content = list->property("contentItem").value<QQuickItem*>();
        // The position is measured in the list's content, not in the window, so it doesn't change
        // with the current scroll position.
        const qreal top = it->mapRectToItem(content, QRectF(0, 0, 1, 1)).top();
        // Never below 0, even when the content is shorter than the list, because std::clamp needs
        // its lower bound not to exceed the upper one.
        const qreal most =
            std::max<qreal>(0, list->property("contentHeight").toReal() - list->height());
        // Leaves 20 pixels above the item where the range allows. With a furthest scroll of 400,
        // an item at 300 gives 280, one at 10 gives 0 and one at 600 gives 400.
        list->setProperty("contentY", std::clamp<qreal>(top - 20, 0, most));
        settle();
    }
    void tap(QQuickItem* it) {
        scrollTo(it);
        // Worked out after the scroll, since scrolling moves the item in the scene. The click goes
        // to the window at that point, so an item lying on top would take it, as with a real tap.
        const QPointF p = it->mapToScene(QPointF(it->width() / 2, it->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, p.toPoint());
        settle();
    }
    // Does nothing when the variable is unset or empty, so ordinary runs write no pictures.
    void shot(const QString& name) const {
        if (const QString dir = qEnvironmentVariable("SSEUGI_PROGRESS_SHOTS"); !dir.isEmpty()) {
            QDir().mkpath(dir);
            window->grabWindow().save(QDir(dir).filePath(name + QStringLiteral(".png")));
        }
    }
};

// The item's rectangle in window coordinates, with the current scroll position counted in, so
// rectangles of items with different parents can be compared.
QRectF drawn(QQuickItem* it) {
    return it->mapRectToScene(QRectF(0, 0, it->width(), it->height()));
}
} // namespace

void TstProgressWindow::gridAndChartsFitTheWindow_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("loc");
    // Five sizes in two languages make ten rows, named like "360x640 en".
    for (const QSize s :
         {QSize(360, 640), QSize(390, 844), QSize(430, 932), QSize(640, 360), QSize(932, 430)})
        for (int loc : {0, 3})
            QTest::addRow("%dx%d %s", s.width(), s.height(), loc ? "fr" : "en") << s << loc;
}

void TstProgressWindow::gridAndChartsFitTheWindow() {
    QFETCH(QSize, size);
    QFETCH(int, loc);
    ProgressWindow w(loc, size);
    QmlWarnings warnings;
    w.saveOnFailure(QStringLiteral("progress-%1x%2").arg(size.width()).arg(size.height()));
    QVERIFY(w.exposed());
    QCOMPARE(w.scene(), QStringLiteral("Progress"));
    ProgressManager* ctrl = w.controller();
    QVERIFY(ctrl);

    // Every letter of the course followed, once, in course order.
    QStringList expected;
    // The expected names come from the course data, so a new letter in a lesson needs no change
    // here. Comparing whole lists catches a missing, doubled or misplaced tile.
    for (const LessonData* l : w.AppWindow::app->lessonsOf(KanaSet::Hangul))
        for (const CharacterData* c : l->characters)
            expected << QStringLiteral("tile_") + c->kana;
    const QList<QQuickItem*> tiles = w.tiles();
    QStringList shown;
    for (QQuickItem* t : tiles)
        shown << t->objectName();
    QCOMPARE(shown, expected);

    const QRectF win(0, 0, w.window->width(), w.window->height());
    QQuickItem* list = w.item(QStringLiteral("progressList"));
    const QRectF listRect = drawn(list);
    // One pixel is taken off each side so that rounding at the edges doesn't fail the test.
    QVERIFY(win.contains(listRect.adjusted(1, 1, -1, -1)));
    for (int i = 0; i < tiles.size(); ++i) {
        const QRectF r = drawn(tiles[i]);
        // Only left and right are checked, because the list scrolls up and down and lower tiles
        // may lie outside the window.
        QVERIFY2(r.left() >= listRect.left() && r.right() <= listRect.right(),
                 qPrintable(tiles[i]->objectName()));
        // Big enough for a finger on the smallest phone.
        QVERIFY2(r.width() >= 44 && r.height() >= 44, qPrintable(tiles[i]->objectName()));
        // Compares each tile with the one before it in course order.
        if (i > 0)
            QVERIFY2(!r.intersects(drawn(tiles[i - 1])), qPrintable(tiles[i]->objectName()));
    }
    for (const char* name : {"xpChart", "learnedChart", "progressStreak", "progressTime",
                             "exportButton", "importButton", "backButton"}) {
        QQuickItem* it = w.item(QString::fromLatin1(name));
        // Visible here means not hidden by itself or a parent; an item scrolled out of sight still
        // passes.
        QVERIFY2(it && it->isVisible(), name);
        const QRectF r = drawn(it);
        QVERIFY2(r.left() >= 0 && r.right() <= win.right() + 0.5, name);
    }

    // What a screen reader says, in the learner's language.
    const auto nameOf = [&](const char* objectName) {
        QQuickItem* it = w.item(QString::fromUtf8(objectName));
        QAccessibleInterface* a = it ? w.accessible(it) : nullptr;
        return a ? a->text(QAccessible::Name) : QString();
    };
    QAccessibleInterface* chart = w.accessible(w.item(QStringLiteral("xpChart")));
    QVERIFY(chart);
    QCOMPARE(chart->role(), QAccessible::Chart);
    QCOMPARE(chart->text(QAccessible::Name), ctrl->xpChartName());
    QCOMPARE(nameOf("learnedChart"), ctrl->learnedChartName());
    QCOMPARE(nameOf("progressTime"), ctrl->timeName());
    if (loc == 0) {
        QCOMPARE(nameOf("tile_ㅣ"), QStringLiteral("ㅣ i: Known"));
        QCOMPARE(nameOf("tile_ㅓ"), QStringLiteral("ㅓ eo: Due for review"));
        QCOMPARE(nameOf("tile_ㅏ"), QStringLiteral("ㅏ a: Learning"));
        QCOMPARE(nameOf("tile_ㅡ"), QStringLiteral("ㅡ eu: Not seen yet"));
        QCOMPARE(nameOf("progressTime"), QStringLiteral("Time spent writing: 1 h 7 min"));
        QCOMPARE(nameOf("progressStreak"), QStringLiteral("Days in a row: 2"));
        QCOMPARE(nameOf("xpChart"), QStringLiteral("XP per day, last 30 days: highest 120 on 12 "
                                                   "December 2026, total 180"));
        QCOMPARE(nameOf("learnedChart"),
                 QStringLiteral("Letters learned over time: 3 since 12 December 2026"));
    } else {
        QCOMPARE(nameOf("tile_ㅣ"), QStringLiteral("ㅣ i\u00a0: Acquise"));
        QCOMPARE(nameOf("tile_ㅓ"), QStringLiteral("ㅓ eo\u00a0: À revoir"));
        QCOMPARE(nameOf("progressStreak"), QStringLiteral("Jours d’affilée\u00a0: 2"));
        QCOMPARE(nameOf("xpChart"),
                 QStringLiteral("XP par jour, 30 derniers jours\u00a0: record de "
                                "120 le 12 décembre 2026, total 180"));
    }
    // The charts draw what they name: a bar a day, a point a day since the first.
    QCOMPARE(ctrl->xpValues().size(), ChartDays);
    // The last bar is today, 31 December, so 19 places earlier is 12 December with its 60 + 60 XP.
    QCOMPARE(ctrl->xpValues().at(ChartDays - 1 - 19), 120);
    // 12 to 31 December, both days included, is 20 points.
    QCOMPARE(ctrl->learnedValues().size(), 20);
    QCOMPARE(ctrl->learnedValues().last(), 3);
    QCOMPARE(ctrl->timeLabel()->text(), QStringLiteral("1:07:10"));
    QCOMPARE(w.accessible(w.item(QStringLiteral("tile_ㅣ")))->role(), QAccessible::Button);

    const QString tag =
        QStringLiteral("%1x%2-%3").arg(size.width()).arg(size.height()).arg(loc ? "fr" : "en");
    w.shot(QStringLiteral("progress-") + tag + QStringLiteral("-top"));
    w.scrollTo(w.item(QStringLiteral("tile_ㅣ")));
    w.shot(QStringLiteral("progress-") + tag + QStringLiteral("-grid"));
    QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join("\n")));
    // Comes last because it leaves the Progress screen, after which the items and controller used
    // above no longer serve.
    if (!qEnvironmentVariableIsEmpty("SSEUGI_PROGRESS_SHOTS")) {
        w.open(QStringLiteral("Settings"));
        w.shot(QStringLiteral("settings-") + tag);
    }
}

void TstProgressWindow::aTapOrAKeyShowsTheLettersDetail() {
    ProgressWindow w(0, {360, 640});
    QVERIFY(w.exposed());
    ProgressManager* ctrl = w.controller();
    QQuickItem* detail = w.item(QStringLiteral("tileDetail"));
    QVERIFY(detail && !detail->isVisible());

    QQuickItem* eo = w.item(QStringLiteral("tile_ㅓ"));
    w.tap(eo);
    QVERIFY(detail->isVisible());
    QCOMPARE(ctrl->selected()->kana(), QStringLiteral("ㅓ"));
    const QString text = ctrl->detailLabel()->plainText();
    // One of the two reviews of ㅓ was right first time, and its XP of 45 is the exp in the record.
    QCOMPARE(text, QStringLiteral("ㅓ (eo) · Due for review\nRight on the first try: 50% (1 of 2)\n"
                                  "Due for review now\nXP: 45"));
    // The tile says it too, to a screen reader on it.
    QCOMPARE(w.accessible(eo)->text(QAccessible::Description), text);
    // The detail sits above the back button and leaves the tile in sight.
    QVERIFY(drawn(detail).bottom() <= drawn(w.item(QStringLiteral("backButton"))).top());
    // The tap must leave the focus on the tile, or the Space key below would go elsewhere.
    QVERIFY(eo->hasActiveFocus());
    w.shot(QStringLiteral("progress-360x640-en-detail"));

    // The same tile again, by the keyboard, closes it; Tab and Enter open the next.
    QTest::keyClick(w.window, Qt::Key_Space);
    w.settle();
    QVERIFY(!detail->isVisible());
    QTest::keyClick(w.window, Qt::Key_Tab);
    w.settle();
    QQuickItem* next = w.window->activeFocusItem();
    QVERIFY(next && next->objectName().startsWith(QStringLiteral("tile_")));
    QVERIFY(next != eo);
    QTest::keyClick(w.window, Qt::Key_Return);
    w.settle();
    QVERIFY(detail->isVisible());
    // Which letter follows depends on the course, so the test compares the selection with the
    // focused tile rather than naming a letter.
    QCOMPARE(QStringLiteral("tile_") + ctrl->selected()->kana(), next->objectName());
    // A known letter's next review, in the learner's language.
    ctrl->OnClickTile(qobject_cast<LetterTile*>(
        w.item(QStringLiteral("tile_ㅣ"))->property("node").value<QObject*>()));
    QCOMPARE(ctrl->detailLabel()->plainText(),
             QStringLiteral("ㅣ (i) · Known\nRight on the first try: 100% (3 of 3)\n"
                            "Next review: 20 January 2027\nXP: 260"));
    // And the screen reader's press action does what a tap does.
    QAccessibleInterface* a = w.accessible(eo);
    QVERIFY(a->actionInterface());
    // ㅣ is selected at this point, so the press opens ㅓ; pressing the tile that is already open
    // would close the detail.
    a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    w.settle();
    QCOMPARE(ctrl->selected()->kana(), QStringLiteral("ㅓ"));
}

void TstProgressWindow::exportThenImportThroughTheFileDialogs() {
    QTemporaryDir documents;
    ProgressWindow w(0, {390, 844});
    // The date in the name is that of the manual clock, so finding this file after the export also
    // checks the proposed name.
    const QString file = documents.filePath(QStringLiteral("sseugi-progress-2026-12-31.json"));
    QVERIFY(w.exposed());
    QmlWarnings warnings;

    QObject* save = w.dialog("exportFileDialog");
    QVERIFY(save);
    QVERIFY(!save->property("visible").toBool());
    // The dialogs open in the learner's documents, and the save dialog proposes a name there.
    w.controller()->transfer()->setStartFolder(QUrl::fromLocalFile(documents.path()));
    w.tap(w.item(QStringLiteral("exportButton")));
    QVERIFY(save->property("visible").toBool());
    QCOMPARE(save->property("selectedFile").toUrl(),
             QUrl::fromLocalFile(documents.filePath(w.controller()->transfer()->suggestedName())));
    // Stands for the learner pressing Save. The return value tells only that the call went
    // through, so the file itself is checked next.
    QVERIFY(QMetaObject::invokeMethod(save, "accept"));
    w.settle();
    QVERIFY(QFileInfo::exists(file));
    // A file that can't be opened gives empty bytes, hence an empty object and a failed check.
    QVERIFY(QJsonDocument::fromJson([&] {
                QFile f(file);
                return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
            }())
                .object()
                .contains(QStringLiteral("record")));
    w.click(QStringLiteral("alertButton0"));
    w.settle();

    // Meanwhile this device's progress goes another way.
    w.AppWindow::app->ResetProgress();
    w.settle();
    w.AppWindow::app->SetCharExp(QStringLiteral("ㅏ"), 10);
    w.AppWindow::app->SaveUserdata();
    w.open(QStringLiteral("Progress"));
    QCOMPARE(w.item(QStringLiteral("tile_ㅣ"))->property("knowledge").toInt(), 0);
    // The exact bytes on disk before the import, used twice below: to show that nothing changes
    // before the confirmation, and that the backup is a faithful copy.
    const QByteArray before = w.t.readUserFile();

    QObject* open = w.dialog("importFileDialog");
    QVERIFY(open);
    // Set again because the screen was loaded anew, and the transfer is now reached through the
    // new screen's controller.
    w.controller()->transfer()->setStartFolder(QUrl::fromLocalFile(documents.path()));
    // The file the learner picks in the folder's list.
    open->setProperty("selectedFile", QUrl::fromLocalFile(file));
    w.tap(w.item(QStringLiteral("importButton")));
    QVERIFY(open->property("visible").toBool());
    QCOMPARE(open->property("currentFolder").toUrl(), QUrl::fromLocalFile(documents.path()));
    QVERIFY(QMetaObject::invokeMethod(open, "accept"));
    w.settle();
    // Asked first: nothing is replaced until the learner says so.
    QCOMPARE(w.t.readUserFile(), before);
    w.shot(QStringLiteral("progress-390x844-en-import-confirm"));
    w.click(QStringLiteral("alertButton1"));
    w.settle();
    w.click(QStringLiteral("alertButton0")); // "Progress imported"
    w.settle();

    // At once, on the screen the learner is on.
    QCOMPARE(w.scene(), QStringLiteral("Progress"));
    // Knowledge runs from 0 for a letter not seen, through 1 for one being learned, to 3 for a
    // known one, so ㅣ goes from 0 back to 3.
    QCOMPARE(w.item(QStringLiteral("tile_ㅣ"))->property("knowledge").toInt(), 3);
    QCOMPARE(w.item(QStringLiteral("tile_ㅏ"))->property("knowledge").toInt(), 1);
    // Read from the saved file, which shows that the import reached the disk and not just the
    // screen.
    QCOMPARE(w.t.savedExp(QStringLiteral("ㅣ")), 260);
    const QStringList backups =
        QDir(w.t.dataDir()).entryList({QStringLiteral("user.dat.before-import-*")});
    // One import keeps one backup, holding the progress it replaced.
    QCOMPARE(backups.size(), 1);
    QFile kept(QDir(w.t.dataDir()).filePath(backups.first()));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), before);
    QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join("\n")));
}

void TstProgressWindow::settingsOfferTheSameTransfer() {
    QTemporaryDir documents;
    ProgressWindow w(0, {360, 640});
    QVERIFY(w.exposed());
    w.open(QStringLiteral("Settings"));
    w.click(QStringLiteral("transferButton"));
    w.settle();
    w.click(QStringLiteral("alertButton2")); // Export
    w.settle();
    QObject* save = w.dialog("exportFileDialog");
    QVERIFY(save && save->property("visible").toBool());
    // A cancelled dialog writes nothing and says nothing.
    const int dialogs = int(w.AppWindow::app->overlay()->children().size());
    QVERIFY(QMetaObject::invokeMethod(save, "reject"));
    w.settle();
    QCOMPARE(int(w.AppWindow::app->overlay()->children().size()), dialogs);
    QVERIFY(QDir(documents.path()).isEmpty());
    w.click(QStringLiteral("transferButton"));
    w.settle();
    w.click(QStringLiteral("alertButton1")); // Import
    w.settle();
    QObject* open = w.dialog("importFileDialog");
    QVERIFY(open && open->property("visible").toBool());
    QVERIFY(QMetaObject::invokeMethod(open, "reject"));
}

// Supplies main() with the Qt application and runs the class. The .moc include that follows is
// needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TstProgressWindow)
#include "tst_progress_window.moc"
