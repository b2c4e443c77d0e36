// A phone turned while a letter is written: at 360×720 upright and 720×360 across, the drawing
// screens are laid out again for the window's shape (across, the drawing area stands beside the
// feedback and the buttons, whole in the window, touching none of them) and a turn in the middle
// of a repetition keeps the scene, the letter, the repetition, the strokes accepted and the ink on
// the area, and the next stroke drawn after the turn is judged in the area's new place. No drawing
// screen holds a text field, so an on-screen keyboard never opens over a drawing area.
//
// The screens that are read rather than written on (the course and lesson intros and outros, the
// bonus lesson, About, the questions, Contact) are laid out again across at every phone's width,
// nothing cut off or drawn over anything else, every control reached by Tab and named in the
// learner's language; a turn on any of them keeps the screen, the block the learner was reading
// and the focused control, and turned back the screen stands as it stood.
//
// With SSEUGI_TURN_SHOTS set to a folder, a picture of each screen before and after the turn is
// saved there.
#include "PixelContrast.h"
#include "SurfaceFixtures.h"
#include "TestSupport.h"

#include "lessons/LessonManager.h"
#include "platform/Polyline.h"
#include "platform/RichText.h"
#include "platform/SceneManager.h"
#include "practice/PracticeDrawManager.h"
#include "practice/PracticeManager.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>

using namespace sseugi;
using namespace sseugi::test;

class TstTurnWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Clock::useManualTime(); }
    void aTurnKeepsTheLetterBeingWritten_data();
    void aTurnKeepsTheLetterBeingWritten();
    void acrossTheAreaStandsBesideTheControls_data();
    void acrossTheAreaStandsBesideTheControls();
    void noDrawingScreenHoldsATextField_data();
    void noDrawingScreenHoldsATextField();
    void acrossAReadScreenIsLaidOutAgain_data();
    void acrossAReadScreenIsLaidOutAgain();
    void aTurnKeepsTheReadScreenAndThePlace_data();
    void aTurnKeepsTheReadScreenAndThePlace();
    void theSoundOffNoticeHidesNothingPressable_data();
    void theSoundOffNoticeHidesNothingPressable();
};

namespace {
const QSize Upright(360, 720);
const QSize Across(720, 360);

// Where the learner stands: a Hangul letter of two strokes (ㅏ), a hiragana (あ), or the end of
// the first Hangul lesson, where the practice starts.
enum class Where { Hangul, Kana, Practice };

QByteArray recordAt(Where where) {
    const char* fields =
        where == Where::Hangul
            ? R"("lessonIndex": 0, "characterIndex": 1, "appPhase": 2, "kanaSet": 2)"
        : where == Where::Kana
            ? R"("lessonIndex": 0, "characterIndex": 0, "appPhase": 2, "kanaSet": 0)"
            : R"("lessonIndex": 0, "characterIndex": 5, "appPhase": 3, "kanaSet": 2)";
    return QStringLiteral(R"({"$type": "Userdata", "version": "%1", %2, "locIndex": 0,
        "progress": [{"$type": "CharProg", "kana": "ㅣ", "exp": 260, "lessonSecs": 40}]})")
        .arg(SSEUGI_VERSION, QString::fromLatin1(fields))
        .toUtf8();
}

struct Learner {
    TestApp t{QStringLiteral(SSEUGI_CONTENT_DIR)};
    explicit Learner(Where where) { t.writeUserFile(recordAt(where)); }
};

QRectF drawnRect(const QQuickItem* it) {
    return it->mapRectToScene(QRectF(0, 0, it->width(), it->height()));
}

bool shows(const QQuickItem* it) {
    for (const QQuickItem* p = it; p; p = p->parentItem())
        if (!p->isVisible() || qFuzzyIsNull(p->opacity()))
            return false;
    return it->width() > 0 && it->height() > 0;
}

// A window that is turned: time is stepped a few tenths of a second so that what a turn starts
// settles, and SSEUGI_TURN_SHOTS names a folder for pictures.
struct TurnedWindow : AppWindow {
    int settleSteps;
    QString shots = qEnvironmentVariable("SSEUGI_TURN_SHOTS");
    explicit TurnedWindow(int steps) : settleSteps(steps) {}
    void settle() {
        for (int i = 0; i < settleSteps; ++i) {
            Clock::step(0.1);
            QCoreApplication::processEvents();
        }
        window->grabWindow(); // positioners place what just showed when a frame is drawn
    }
    void turn(QSize size) {
        window->resize(size);
        QTRY_COMPARE(window->size(), size);
        settle();
    }
    void shot(const QString& name) {
        if (shots.isEmpty())
            return;
        QDir().mkpath(shots);
        window->grabWindow().save(shots + QLatin1Char('/') + name + ".png");
    }
};

struct Phone : Learner, TurnedWindow {
    Where where;
    Phone(Where w, QSize size) : Learner(w), TurnedWindow(6), where(w) {
        if (window)
            window->resize(size);
        settle();
    }
    LessonSceneBase* lesson() const {
        return qobject_cast<LessonSceneBase*>(SceneController::current());
    }
    PracticeManager* practice() const {
        return qobject_cast<PracticeManager*>(SceneController::current());
    }
    DrawingSurface* surface() const {
        if (where == Where::Practice)
            return practice() ? practice()->practiceDrawManager()->surface() : nullptr;
        return lesson() ? lesson()->DrawManager->surface() : nullptr;
    }
    StrokeJudge* judge() const {
        if (where == Where::Practice)
            return practice() ? practice()->practiceDrawManager()->judge() : nullptr;
        return lesson() ? lesson()->DrawManager->judge() : nullptr;
    }
    QString areaName() const { return where == Where::Practice ? "practiceArea" : "drawingArea"; }
    const CharacterData* letter() const {
        if (where == Where::Practice)
            return practice() && practice()->practiceDrawManager()->currentQuestion()
                       ? practice()->practiceDrawManager()->currentQuestion()->characterData
                       : nullptr;
        return lesson() ? lesson()->DrawManager->charData() : nullptr;
    }
    // The strokes the letter is written in, in the unit square.
    Unit stroke(int k) const { return toQPoints(letter()->gesturePattern->strokes[size_t(k)]); }
    QPoint at(QPointF u) const {
        DrawingSurface* s = surface();
        return s->mapToScene(itemPoint(*s, u)).toPoint();
    }
    void draw(const Unit& u) {
        const Unit pts = densify(u, 0.03);
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at(pts.first()));
        for (qsizetype i = 1; i < pts.size(); ++i)
            QTest::mouseMove(window, at(pts[i]));
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at(pts.last()));
        QCoreApplication::processEvents();
        Clock::step(0.4);
        QCoreApplication::processEvents();
    }
    // Opens the drawing screen, ready for a stroke.
    bool startWriting() {
        if (where == Where::Practice) {
            click(QStringLiteral("practiceButton"));
            settle();
            if (!practice())
                return false;
            recogniseInPlace(*judge());
            // A letter of two strokes or more, so that a turn falls between two of them: the
            // others are given up.
            for (int i = 0; i < 8 && letter() && letter()->gesturePattern->strokes.size() < 2;
                 ++i) {
                click(QStringLiteral("giveUpButton"));
                settle();
                click(QStringLiteral("continueButton"));
                settle();
            }
            return true;
        }
        click(QStringLiteral("drawButton"));
        settle();
        if (!lesson())
            return false;
        recogniseInPlace(*judge());
        click(QStringLiteral("drawContinueButton"));
        settle();
        return true;
    }
    // The strokes taken so far: accepted in the drawing phase, held in the practice.
    int strokesTaken() const {
        if (where == Where::Practice)
            return surface()->heldStrokeCount();
        return lesson()->DrawManager->curStrokeIndex();
    }
    // The letter written whole: the repetition's or the question's Continue shows.
    bool letterWritten() {
        Clock::step(1.2);
        QCoreApplication::processEvents();
        if (where == Where::Practice)
            return practice()->practiceDrawManager()->continueButton()->active();
        return lesson()->DrawManager->continueButton()->active();
    }
    // Where the learner's ink is drawn on the screen.
    QRectF ink() const {
        QRectF r;
        std::function<void(QQuickItem*)> add = [&](QQuickItem* i) {
            if (!shows(i))
                return;
            if (auto* line = qobject_cast<PolylineItem*>(i); line && !line->points().isEmpty())
                for (const QPointF& p : line->points())
                    r |= QRectF(line->mapToScene(
                                    QPointF(p.x() * line->width(), (1 - p.y()) * line->height())),
                                QSizeF(1, 1));
            for (QQuickItem* c : i->childItems())
                add(c);
        };
        // The practice holds the learner's ink; the drawing phase shows an accepted stroke as
        // its guide.
        if (QQuickItem* area = item(areaName()))
            add(area);
        return r;
    }
};

// Every control shown on the screen, by its accessible role, with where it is drawn.
QList<QPair<QString, QRectF>> controls(QQuickWindow* window) {
    QList<QPair<QString, QRectF>> out;
    for (QAccessibleInterface* a : accessibleTree(QAccessible::queryAccessibleInterface(window))) {
        auto* it = qobject_cast<QQuickItem*>(a->object());
        if (!it || !shows(it))
            continue;
        const QAccessible::Role r = a->role();
        // Where it shows: a text scrolled out of its view is not on the screen.
        const QRectF shown = shownRect(it);
        if (shown.isEmpty())
            continue;
        if (r == QAccessible::Button || r == QAccessible::Canvas || r == QAccessible::StaticText)
            out << qMakePair(
                it->objectName().isEmpty() ? a->text(QAccessible::Name) : it->objectName(), shown);
    }
    return out;
}

QString rectText(const QRectF& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}
} // namespace

void TstTurnWindow::aTurnKeepsTheLetterBeingWritten_data() {
    QTest::addColumn<int>("where");
    QTest::addColumn<QSize>("from");
    QTest::addColumn<QSize>("to");
    for (const auto& [name, w] :
         {std::pair{"Hangul drawing phase", Where::Hangul},
          std::pair{"kana drawing phase", Where::Kana}, std::pair{"practice", Where::Practice}}) {
        QTest::addRow("%s, upright to across", name) << int(w) << Upright << Across;
        QTest::addRow("%s, across to upright", name) << int(w) << Across << Upright;
    }
}

void TstTurnWindow::aTurnKeepsTheLetterBeingWritten() {
    QFETCH(int, where);
    QFETCH(QSize, from);
    QFETCH(QSize, to);
    Phone p(Where(where), from);
    const QString name =
        QStringLiteral("turn-%1-%2x%3").arg(where).arg(from.width()).arg(from.height());
    p.saveOnFailure(name);
    QVERIFY(p.exposed());
    QVERIFY(p.startWriting());
    const CharacterData* letter = p.letter();
    QVERIFY(letter && letter->gesturePattern->strokes.size() >= 2);
    const QString scene = p.scene();
    const int rep = p.lesson() ? p.lesson()->DrawManager->curRep() : 0;

    p.draw(p.stroke(0));
    QCOMPARE(p.strokesTaken(), 1);
    const QRectF inkBefore = p.ink();
    QVERIFY(!inkBefore.isEmpty());
    const QRectF areaBefore = drawnRect(p.item(p.areaName()));
    const QPointF partBefore((inkBefore.center().x() - areaBefore.left()) / areaBefore.width(),
                             (inkBefore.center().y() - areaBefore.top()) / areaBefore.height());
    p.shot(name + "-before");

    p.turn(to);
    p.shot(name + "-after");
    // The same screen, letter and repetition, with the stroke taken.
    QCOMPARE(p.scene(), scene);
    QCOMPARE(p.letter(), letter);
    if (p.lesson()) {
        QVERIFY(p.lesson()->DrawManager->active());
        QCOMPARE(p.lesson()->DrawManager->curRep(), rep);
    }
    QCOMPARE(p.strokesTaken(), 1);
    // The ink is still drawn, inside the area where the area now is, and in the same part of it.
    QQuickItem* area = p.item(p.areaName());
    QVERIFY(area && shows(area));
    const QRectF a = drawnRect(area);
    const QRectF window(QPointF(0, 0), QSizeF(to));
    QVERIFY2(window.contains(a), qPrintable(rectText(a)));
    const QRectF inkAfter = p.ink();
    QVERIFY(!inkAfter.isEmpty());
    QVERIFY2(a.contains(inkAfter), qPrintable(rectText(inkAfter) + " outside " + rectText(a)));
    const QPointF partAfter((inkAfter.center().x() - a.left()) / a.width(),
                            (inkAfter.center().y() - a.top()) / a.height());
    QVERIFY2(std::abs(partAfter.x() - partBefore.x()) < 0.02 &&
                 std::abs(partAfter.y() - partBefore.y()) < 0.02,
             qPrintable(QStringLiteral("%1,%2 of the area, was %3,%4")
                            .arg(partAfter.x())
                            .arg(partAfter.y())
                            .arg(partBefore.x())
                            .arg(partBefore.y())));

    // The rest of the letter is judged where the area now lies, and completes it.
    for (int k = 1; k < int(letter->gesturePattern->strokes.size()); ++k)
        p.draw(p.stroke(k));
    QVERIFY(p.letterWritten());
}

void TstTurnWindow::acrossTheAreaStandsBesideTheControls_data() {
    QTest::addColumn<int>("where");
    QTest::addColumn<bool>("leftHanded");
    for (const auto& [name, w] :
         {std::pair{"Hangul drawing phase", Where::Hangul},
          std::pair{"kana drawing phase", Where::Kana}, std::pair{"practice", Where::Practice}}) {
        QTest::addRow("%s, right hand", name) << int(w) << false;
        QTest::addRow("%s, left hand", name) << int(w) << true;
    }
}

void TstTurnWindow::acrossTheAreaStandsBesideTheControls() {
    QFETCH(int, where);
    QFETCH(bool, leftHanded);
    Phone p(Where(where), Across);
    p.saveOnFailure(QStringLiteral("across-%1-%2").arg(where).arg(leftHanded));
    QVERIFY(p.exposed());
    p.context.settings().setLeftHanded(leftHanded);
    QVERIFY(p.startWriting());
    p.settle();
    QQuickItem* areaItem = p.item(p.areaName());
    QVERIFY(areaItem && shows(areaItem));
    const QRectF area = drawnRect(areaItem);
    const QRectF window(0, 0, Across.width(), Across.height());
    QVERIFY2(window.contains(area), qPrintable(rectText(area)));
    // As tall as the room under the corner buttons allows: most of the window's height.
    QVERIFY2(area.height() > 0.7 * Across.height(), qPrintable(rectText(area)));
    // Every control is whole in the window, none lies over the area, and all stand on the side
    // away from the writing hand.
    int beside = 0;
    for (const auto& [name, r] : controls(p.window)) {
        if (name == p.areaName() || r.intersects(area) && area.contains(r))
            continue; // the area itself, and what it holds
        QVERIFY2(window.adjusted(-1, -1, 1, 1).contains(r), qPrintable(name + " " + rectText(r)));
        QVERIFY2(!r.intersects(area),
                 qPrintable(name + " " + rectText(r) + " over " + rectText(area)));
        // The corner buttons keep their corners, above the area.
        if (r.bottom() <= area.top())
            continue;
        ++beside;
        if (leftHanded)
            QVERIFY2(r.left() >= area.right(), qPrintable(name + " " + rectText(r)));
        else
            QVERIFY2(r.right() <= area.left(), qPrintable(name + " " + rectText(r)));
    }
    QVERIFY(beside > 0);
}

void TstTurnWindow::noDrawingScreenHoldsATextField_data() {
    QTest::addColumn<int>("where");
    QTest::addColumn<QSize>("size");
    for (const auto& [name, w] :
         {std::pair{"Hangul drawing phase", Where::Hangul},
          std::pair{"kana drawing phase", Where::Kana}, std::pair{"practice", Where::Practice}})
        for (const QSize s : {Upright, Across})
            QTest::addRow("%s at %dx%d", name, s.width(), s.height()) << int(w) << s;
}

void TstTurnWindow::noDrawingScreenHoldsATextField() {
    QFETCH(int, where);
    QFETCH(QSize, size);
    Phone p(Where(where), size);
    QVERIFY(p.exposed());
    QVERIFY(p.startWriting());
    // Neither an item that takes typed text nor an element a screen reader calls editable.
    int items = 0;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* i) {
        if (!shows(i))
            return;
        ++items;
        const bool typed = i->inherits("QQuickTextInput") || i->inherits("QQuickTextEdit");
        QVERIFY2(
            !typed || i->property("readOnly").toBool(),
            qPrintable(QString::fromLatin1(i->metaObject()->className()) + " " + i->objectName()));
        for (QQuickItem* c : i->childItems())
            walk(c);
    };
    walk(p.window->contentItem());
    QVERIFY(items > 10);
    for (QAccessibleInterface* a :
         accessibleTree(QAccessible::queryAccessibleInterface(p.window))) {
        auto* it = qobject_cast<QQuickItem*>(a->object());
        if (it && shows(it))
            QVERIFY2(a->role() != QAccessible::EditableText && !a->state().editable,
                     qPrintable(a->text(QAccessible::Name)));
    }
}

namespace {
// A screen that is read: the scene, where its learner stands (a record's course position, or none
// and the scene loaded directly), what they press to get there, its scrolling view, the control
// the keyboard is taken to, and tags whose texts name some element of it.
struct ReadScreen {
    const char* row;
    const char* scene;
    const char* place; // the record's course fields, or nullptr
    const char* steps;
    const char* view;
    const char* focus;
    const char* spoken;
};
const ReadScreen readScreens[] = {
    {"course intro", "AppIntro", nullptr, "", "page0", "nextButton", "BTN_SKIP,BTN_NEXT"},
    {"bonus lesson", "BonusLesson", nullptr, "", "page0", "nextButton", "BTN_BACK,BTN_NEXT"},
    {"lesson intro", "LessonIntro",
     R"("lessonIndex": 1, "characterIndex": 0, "appPhase": 1, "kanaSet": 2)", "", "bodyView",
     "startButton", "BTN_START"},
    {"lesson outro", "LessonOutro",
     R"("lessonIndex": 0, "characterIndex": 5, "appPhase": 3, "kanaSet": 2)", "", "lessonOutroPage",
     "continueButton", "BTN_PRACTICE,BTN_CONTINUE,LES_OUTRO_CHARS"},
    {"course outro", "AppOutro", nullptr, "", "outroPage", "outroSettingsButton",
     "APPOUTRO_TITLE,APPOUTRO_RATE,MENU_SETTINGS"},
    {"about", "About", nullptr, "", "aboutPage", "backButton", "ABOUT_TITLE,BTN_BACK"},
    {"questions", "FAQ", nullptr, "faqQuestion2", "faqList", "faqQuestion4", "FAQ_TITLE,BTN_BACK"},
    {"contact", "Contact", nullptr, "", "contactPage", "copyButton",
     "POPUP_CONTACT_HEADER,CONTACT_COPY,BTN_BACK"},
};
const QSize acrossSizes[] = {{640, 360}, {720, 360}, {740, 360}, {932, 430}};

struct ReaderData {
    TestApp t{QStringLiteral(SSEUGI_CONTENT_DIR)};
    ReaderData(const ReadScreen& r, int loc) {
        if (r.place)
            t.writeUserFile(QStringLiteral(R"({"$type": "Userdata", "version": "%1", %2,
                "locIndex": %3, "progress": [{"$type": "CharProg", "kana": "ㅣ", "exp": 260,
                "lessonSecs": 40}]})")
                                .arg(SSEUGI_VERSION, QString::fromLatin1(r.place))
                                .arg(loc)
                                .toUtf8());
    }
};

bool isControl(QAccessible::Role r) {
    return r == QAccessible::Button || r == QAccessible::ComboBox || r == QAccessible::CheckBox ||
           r == QAccessible::Slider;
}
bool inScrollingView(const QQuickItem* it) {
    for (const QQuickItem* p = it->parentItem(); p; p = p->parentItem())
        if (p->inherits("QQuickFlickable"))
            return true;
    return false;
}

struct Reader : ReaderData, TurnedWindow {
    const ReadScreen& r;
    int loc;
    Reader(const ReadScreen& screen, int locIndex, QSize size)
        : ReaderData(screen, locIndex), TurnedWindow(8), r(screen), loc(locIndex) {
        if (!window)
            return;
        window->resize(size);
        if (!r.place) {
            app->OnChangedLanguage(loc);
            context.scenes().load(QString::fromLatin1(r.scene));
        }
        settle();
    }
    bool walk() {
        for (const QString& step : QString::fromLatin1(r.steps).split(',', Qt::SkipEmptyParts)) {
            click(step);
            if (QTest::currentTestFailed())
                return false;
            settle();
        }
        return scene() == QString::fromLatin1(r.scene);
    }
    // Whether the stage is laid out for the window's shape, not an upright column shrunk into it:
    // across, the stage is the design's 750 units tall and takes the window's whole width.
    bool laidOutAcross() {
        QQuickItem* stage = item(QStringLiteral("stage"));
        if (!stage || std::abs(stage->height() - 750) > 1)
            return false;
        const QRectF s = drawnRect(stage);
        return std::abs(s.width() - window->width()) < 2;
    }
    QQuickItem* scroller() const { return item(QString::fromLatin1(r.view)); }
    // Tab from where the focus is until the named control has it; false if a round of the
    // screen never reaches it.
    bool tabTo(const QString& name) {
        QQuickItem* target = item(name);
        for (int i = 0; i < 60 && target; ++i) {
            if (target->hasActiveFocus())
                return true;
            QTest::keyClick(window, Qt::Key_Tab);
            settle();
        }
        return target && target->hasActiveFocus();
    }
    // A finger drawn up the view, as a learner scrolls on to read more; the view stops where the
    // finger left it.
    void drag(QQuickItem* view) {
        const QRectF v = drawnRect(view);
        const QPoint from(int(v.center().x()), int(v.top() + v.height() * 0.8));
        const int dy = int(v.height() * 0.5);
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from);
        for (int k = 1; k <= 10; ++k)
            QTest::mouseMove(window, from - QPoint(0, dy * k / 10));
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, from - QPoint(0, dy));
        QMetaObject::invokeMethod(view, "cancelFlick");
        QMetaObject::invokeMethod(view, "returnToBounds");
        settle();
    }
    // The controls the Tab key stops at, a round of the screen, in order, each with what showed
    // of it and where it was drawn when it had the focus.
    struct Stop {
        QQuickItem* item;
        QRectF seen, drawn;
    };
    QList<Stop> tabRound() {
        if (QQuickItem* f = window->activeFocusItem())
            f->setFocus(false);
        window->contentItem()->forceActiveFocus();
        QList<Stop> stops;
        for (int i = 0; i < 80; ++i) {
            QTest::keyClick(window, Qt::Key_Tab);
            QQuickItem* f = window->activeFocusItem();
            if (!f || f == window->contentItem())
                continue;
            if (std::any_of(stops.begin(), stops.end(), [f](const Stop& s) { return s.item == f; }))
                break;
            settle();
            stops << Stop{f, QRectF(shownRect(f)), drawnRect(f)};
        }
        return stops;
    }
};
// What a shown text draws: its glyphs' box, cut to what shows of it.
QRectF inkRect(QQuickItem* text) {
    return QRectF(shownRect(text, paintedTextRect(text).adjusted(1, 1, -1, -1)));
}
} // namespace

void TstTurnWindow::acrossAReadScreenIsLaidOutAgain_data() {
    QTest::addColumn<int>("screen");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("locIndex");
    for (int i = 0; i < int(std::size(readScreens)); ++i)
        for (const QSize s : acrossSizes)
            for (const int loc : {0, 3})
                QTest::addRow("%s at %dx%d in %s", readScreens[i].row, s.width(), s.height(),
                              loc ? "French" : "English")
                    << i << s << loc;
}

void TstTurnWindow::acrossAReadScreenIsLaidOutAgain() {
    QFETCH(int, screen);
    QFETCH(QSize, size);
    QFETCH(int, locIndex);
    const ReadScreen& r = readScreens[screen];
    Reader w(r, locIndex, size);
    const QString name = QStringLiteral("read-%1-%2x%3-%4")
                             .arg(QString::fromLatin1(r.scene))
                             .arg(size.width())
                             .arg(size.height())
                             .arg(locIndex ? "fr" : "en");
    w.saveOnFailure(name);
    QVERIFY(w.exposed());
    QVERIFY(w.walk());
    w.shot(name);
    QVERIFY(w.laidOutAcross());
    const QRectF window(QPointF(0, 0), QSizeF(size));

    // What shows: every control and every text, where it is drawn and what of it shows.
    struct Shown {
        QString name;
        QQuickItem* item;
        QRectF rect;
    };
    QList<Shown> shown;
    QStringList names;
    QList<QQuickItem*> controlItems;
    for (QAccessibleInterface* a :
         accessibleTree(QAccessible::queryAccessibleInterface(w.window))) {
        auto* it = qobject_cast<QQuickItem*>(a->object());
        if (!it || !shows(it))
            continue;
        const QString n = a->text(QAccessible::Name);
        names << n;
        if (!isControl(a->role()))
            continue;
        const QString label = it->objectName().isEmpty() ? n : it->objectName();
        // Named, in the learner's language, whether or not it is scrolled into sight.
        QVERIFY2(!n.trimmed().isEmpty(), qPrintable(label));
        // Whole in the window, unless a view scrolls it.
        if (!inScrollingView(it))
            QVERIFY2(window.adjusted(-1, -1, 1, 1).contains(drawnRect(it)),
                     qPrintable(label + " " + rectText(drawnRect(it))));
        if (it->isEnabled())
            controlItems << it;
        const QRectF seen(shownRect(it));
        if (!seen.isEmpty())
            shown << Shown{label, it, seen};
    }
    std::function<void(QQuickItem*)> texts = [&](QQuickItem* i) {
        if (!i->isVisible() || qFuzzyIsNull(i->opacity()))
            return;
        if (i->inherits("QQuickText") && !i->property("text").toString().trimmed().isEmpty() &&
            i->width() > 0) {
            const QString t = i->property("text").toString().left(40);
            // Its lines inside its box, and the box inside the window from side to side.
            QVERIFY2(i->property("paintedWidth").toReal() <= i->width() + 1,
                     qPrintable(QStringLiteral("%1: %2 wide in %3")
                                    .arg(t)
                                    .arg(i->property("paintedWidth").toReal())
                                    .arg(i->width())));
            const QRectF d = drawnRect(i);
            QVERIFY2(d.left() >= -1 && d.right() <= size.width() + 1, qPrintable(t));
            // Cut by nothing but a view that scrolls it.
            const QRectF ink = inkRect(i);
            const QRectF whole = i->mapRectToScene(paintedTextRect(i).adjusted(1, 1, -1, -1));
            if (!inScrollingView(i))
                QVERIFY2(window.adjusted(-1, -1, 1, 1).contains(whole) &&
                             ink.height() >= whole.height() - 2,
                         qPrintable(t + " " + rectText(ink) + " of " + rectText(whole)));
            if (!ink.isEmpty())
                shown << Shown{t, i, ink};
        }
        for (QQuickItem* c : i->childItems())
            texts(c);
    };
    texts(w.item(QStringLiteral("sceneLoader")));
    // Nothing drawn over anything else: a label inside its button is the button's own.
    for (qsizetype i = 0; i < shown.size(); ++i)
        for (qsizetype j = i + 1; j < shown.size(); ++j) {
            const Shown &a = shown[i], &b = shown[j];
            if (a.item->isAncestorOf(b.item) || b.item->isAncestorOf(a.item))
                continue;
            const QRectF both = a.rect & b.rect;
            QVERIFY2(both.width() < 2 || both.height() < 2,
                     qPrintable(a.name + " " + rectText(a.rect) + " over " + b.name + " " +
                                rectText(b.rect)));
        }
    // The screen's words, in the learner's language.
    for (const QString& tag : QString::fromLatin1(r.spoken).split(',', Qt::SkipEmptyParts)) {
        const QString text = RichText::toPlain(w.app->GetLoc(tag)).trimmed();
        QVERIFY2(std::any_of(names.begin(), names.end(),
                             [&](const QString& n) { return n.startsWith(text); }),
                 qPrintable(tag + ": " + text + " not in " + names.join(" | ")));
    }
    // One round of Tab stops at every control, each scrolled into sight whole.
    const QList<Reader::Stop> stops = w.tabRound();
    for (const Reader::Stop& f : stops)
        QVERIFY2(std::abs(f.seen.height() - f.drawn.height()) <= 2 &&
                     std::abs(f.seen.width() - f.drawn.width()) <= 2,
                 qPrintable(QStringLiteral("%1 shows %2 of %3")
                                .arg(f.item->objectName(), rectText(f.seen), rectText(f.drawn))));
    for (QQuickItem* c : controlItems)
        QVERIFY2(std::any_of(
                     stops.begin(), stops.end(),
                     [c](const Reader::Stop& s) { return s.item == c || c->isAncestorOf(s.item); }),
                 qPrintable(c->objectName() + " not reached by Tab"));
}

void TstTurnWindow::aTurnKeepsTheReadScreenAndThePlace_data() {
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("locIndex");
    for (int i = 0; i < int(std::size(readScreens)); ++i)
        for (const int loc : {0, 3})
            QTest::addRow("%s in %s", readScreens[i].row, loc ? "French" : "English") << i << loc;
}

void TstTurnWindow::aTurnKeepsTheReadScreenAndThePlace() {
    QFETCH(int, screen);
    QFETCH(int, locIndex);
    const ReadScreen& r = readScreens[screen];
    Reader w(r, locIndex, Upright);
    const QString name =
        QStringLiteral("turn-%1-%2").arg(QString::fromLatin1(r.scene)).arg(locIndex ? "fr" : "en");
    w.saveOnFailure(name);
    QVERIFY(w.exposed());
    QVERIFY(w.walk());
    QVERIFY(!w.laidOutAcross());
    QQuickItem* view = w.scroller();
    QVERIFY2(view, r.view);
    // A screen opens at its top, where the learner starts reading.
    if (!*r.steps)
        QCOMPARE(view->property("contentY").toReal(), 0.0);
    const auto readAt = [&] {
        // The text at the top of what the view shows: the one the learner is reading.
        QQuickItem* top = nullptr;
        qreal best = 1e9;
        const QRectF v = drawnRect(view);
        std::function<void(QQuickItem*)> find = [&](QQuickItem* i) {
            if (!shows(i))
                return;
            if (i->inherits("QQuickText") && !i->property("text").toString().isEmpty()) {
                const QRectF ink = inkRect(i);
                if (!ink.isEmpty() && ink.top() >= v.top() - 1 && ink.top() < best) {
                    best = ink.top();
                    top = i;
                }
            }
            for (QQuickItem* c : i->childItems())
                find(c);
        };
        find(view);
        return top;
    };

    // Scrolled down by a finger, where the view scrolls.
    w.drag(view);
    const qreal scrolled = view->property("contentY").toReal();
    QQuickItem* reading = readAt();
    QVERIFY(reading);
    const QString text = reading->property("text").toString().left(40);
    w.shot(name + "-upright");

    // Across: the same screen, laid out again, and what was being read still shows, in its
    // view or in the column it moved to.
    w.turn(Across);
    w.shot(name + "-across");
    QCOMPARE(w.scene(), QString::fromLatin1(r.scene));
    QVERIFY(w.laidOutAcross());
    // A header the frame shows across in its own place counts as the same words.
    const auto stillShows = [&] {
        if (shows(reading) && !inkRect(reading).isEmpty())
            return true;
        bool found = false;
        std::function<void(QQuickItem*)> find = [&](QQuickItem* i) {
            if (!shows(i) || found)
                return;
            found = i->inherits("QQuickText") && i->property("text") == reading->property("text") &&
                    !inkRect(i).isEmpty();
            for (QQuickItem* c : i->childItems())
                find(c);
        };
        find(w.window->contentItem());
        return found;
    };
    QVERIFY2(stillShows(), qPrintable(text));

    // Upright again: the view stands where it stood, within a line.
    w.turn(Upright);
    QVERIFY(!w.laidOutAcross());
    QVERIFY2(
        std::abs(view->property("contentY").toReal() - scrolled) < 40,
        qPrintable(
            QStringLiteral("%1, was %2").arg(view->property("contentY").toReal()).arg(scrolled)));
    QCOMPARE(readAt(), reading);

    // The keyboard's place: the focused control keeps the focus through both turns and stays in
    // sight, whole; upright again it stands where it stood.
    QVERIFY2(w.tabTo(QString::fromLatin1(r.focus)), r.focus);
    QQuickItem* focused = w.item(QString::fromLatin1(r.focus));
    const QRectF uprightPlace = drawnRect(focused);
    for (const QSize s : {Across, Upright}) {
        w.turn(s);
        QCOMPARE(w.scene(), QString::fromLatin1(r.scene));
        QVERIFY2(focused->hasActiveFocus(), qPrintable(rectText(drawnRect(focused))));
        QCOMPARE(w.window->activeFocusItem(), focused);
        const QRect seen = shownRect(focused);
        QVERIFY2(std::abs(seen.height() - drawnRect(focused).height()) <= 2,
                 qPrintable(QStringLiteral("%1 of %2")
                                .arg(rectText(QRectF(seen)), rectText(drawnRect(focused)))));
    }
    QVERIFY2(drawnRect(focused) == uprightPlace,
             qPrintable(rectText(drawnRect(focused)) + ", was " + rectText(uprightPlace)));
}

void TstTurnWindow::theSoundOffNoticeHidesNothingPressable_data() {
    QTest::addColumn<int>("where");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("turned");
    for (const auto& [name, w] : {std::pair{"Hangul drawing phase", Where::Hangul},
                                  std::pair{"kana drawing phase", Where::Kana}})
        for (const auto& [s, t] :
             {std::pair{QSize(360, 640), Across}, std::pair{Upright, Across},
              std::pair{QSize(430, 932), QSize(932, 430)},
              std::pair{QSize(932, 430), QSize(430, 932)}, std::pair{Across, Upright}})
            QTest::addRow("%s at %dx%d, turned", name, s.width(), s.height()) << int(w) << s << t;
}

// Without an audio output the first sound asked for says why nothing is heard, for a while, over
// the screen: never over a button or the drawing area, also once the phone has turned.
void TstTurnWindow::theSoundOffNoticeHidesNothingPressable() {
    QFETCH(int, where);
    QFETCH(QSize, size);
    QFETCH(QSize, turned);
    Phone p(Where(where), size);
    p.saveOnFailure(
        QStringLiteral("notice-%1-%2x%3").arg(where).arg(size.width()).arg(size.height()));
    QVERIFY(p.exposed());
    if (p.context.audio().hasOutput())
        QSKIP("this machine has an audio output: the notice is never said");
    QVERIFY(p.startWriting());
    p.click(QStringLiteral("drawReplayButton"));
    p.settle();
    QQuickItem* notice = p.item(QStringLiteral("silenceNotice"));
    QVERIFY(notice);
    for (const QSize s : {size, turned}) {
        p.turn(s);
        p.settle();
        QVERIFY2(notice->isVisible(), "the notice went before it was read");
        const QRectF n = drawnRect(notice);
        QVERIFY2(QRectF(QPointF(0, 0), QSizeF(s)).contains(n), qPrintable(rectText(n)));
        int pressable = 0;
        for (QAccessibleInterface* a :
             accessibleTree(QAccessible::queryAccessibleInterface(p.window))) {
            auto* it = qobject_cast<QQuickItem*>(a->object());
            if (!it || !shows(it) || !it->isEnabled() ||
                (a->role() != QAccessible::Button && a->role() != QAccessible::Canvas))
                continue;
            const QRectF r(shownRect(it));
            if (r.isEmpty())
                continue;
            ++pressable;
            const QRectF both = r & n;
            QVERIFY2(both.width() < 1 || both.height() < 1,
                     qPrintable(QStringLiteral("at %1x%2 the notice %3 hides %4 %5")
                                    .arg(s.width())
                                    .arg(s.height())
                                    .arg(rectText(n), it->objectName(), rectText(r))));
        }
        QVERIFY(pressable > 3);
        p.shot(QStringLiteral("notice-%1-%2x%3").arg(where).arg(s.width()).arg(s.height()));
    }
}

QTEST_MAIN(TstTurnWindow)
#include "tst_turn_window.moc"
