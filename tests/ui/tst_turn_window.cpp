// A phone turned while a letter is written: at 360×720 upright and 720×360 across, the drawing
// screens are laid out again for the window's shape (across, the drawing area stands beside the
// feedback and the buttons, whole in the window, touching none of them) and a turn in the middle
// of a repetition keeps the scene, the letter, the repetition, the strokes accepted and the ink on
// the area, and the next stroke drawn after the turn is judged in the area's new place. No drawing
// screen holds a text field, so an on-screen keyboard never opens over a drawing area.
//
// With SSEUGI_TURN_SHOTS set to a folder, a picture of each screen before and after the turn is
// saved there.
#include "PixelContrast.h"
#include "SurfaceFixtures.h"
#include "TestSupport.h"

#include "lessons/LessonManager.h"
#include "platform/Polyline.h"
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

struct Phone : Learner, AppWindow {
    Where where;
    QString shots = qEnvironmentVariable("SSEUGI_TURN_SHOTS");
    Phone(Where w, QSize size) : Learner(w), where(w) {
        if (window)
            window->resize(size);
        settle();
    }
    void settle() {
        for (int i = 0; i < 6; ++i) {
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

QTEST_MAIN(TstTurnWindow)
#include "tst_turn_window.moc"
