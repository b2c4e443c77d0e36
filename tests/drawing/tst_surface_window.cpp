// The drawing surface in a real window on the offscreen platform, driven by mouse, touch and pen
// events as a learner would, and drawing frames while a recognition runs on the worker; and a
// surface made and owned in C++, shown by a view.
#include "SurfaceFixtures.h"

#include "app/AppRunner.h"
#include "core/GlobalSettings.h"

#include <QPointingDevice>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTabletEvent>
#include <cmath>
#include <qpa/qwindowsysteminterface.h>

using namespace sseugi;
using namespace sseugi::test;

namespace {

constexpr int Wait = 20000;

// A 300 × 300 surface at (50, 50) of a 400 × 400 window, an endlessly turning square in the
// top-left corner, and a button-like area over the surface's bottom-right corner.
const QByteArray Scene = R"(
import QtQuick
import Sseugi
Item {
    width: 400; height: 400
    DrawingSurfaceView {
        objectName: "surface"; x: 50; y: 50; width: 300; height: 300
        id: drawn
        property string heard
        property QtObject judge
        Connections {
            target: drawn.judge
            function onRecognised(result) { drawn.heard = result.matched ? result.patternId + " " + result.score : "-" }
        }
    }
    Rectangle {
        objectName: "spinner"; width: 20; height: 20; color: "red"
        RotationAnimation on rotation { from: 0; to: 360; duration: 1000; loops: Animation.Infinite }
    }
    MouseArea { objectName: "cover"; x: 300; y: 300; width: 100; height: 100 }
}
)";

// The same places for a surface that a controller owns, shown by a host view.
const QByteArray HostScene = R"(
import QtQuick
import Sseugi
Item {
    width: 400; height: 400
    DrawingSurfaceHost { objectName: "host"; x: 50; y: 50; width: 300; height: 300; inkThickness: 12 }
    MouseArea { objectName: "cover"; x: 300; y: 300; width: 100; height: 100 }
}
)";

struct Window {
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> root;
    DrawingSurface* surface = nullptr;
    // The judge of the scene's own surface, made beside it as a controller would.
    std::unique_ptr<StrokeJudge> judge;
    // Where the stroke items are: the surface itself, or the host that shows it.
    QQuickItem* inkParent = nullptr;

    // The scene's own surface, recognising in place unless a test says otherwise.
    Window() : Window(Scene) {
        if (!root)
            return;
        surface = root->findChild<DrawingSurface*>(QStringLiteral("surface"));
        inkParent = surface;
        if (surface) {
            judge = std::make_unique<StrokeJudge>(*surface);
            surface->setProperty("judge", QVariant::fromValue<QObject*>(judge.get()));
            recogniseInPlace(*judge);
        }
    }
    // A surface that the test owns, shown by the host of the host scene.
    explicit Window(DrawingSurface* owned) : Window(HostScene) {
        if (!root)
            return;
        inkParent = root->findChild<QQuickItem*>(QStringLiteral("host"));
        if (inkParent)
            inkParent->setProperty("surface", QVariant::fromValue(owned));
        surface = owned;
    }
    explicit Window(const QByteArray& scene) {
        prepareEngine(engine);
        QQmlComponent component(&engine);
        component.setData(scene, QUrl(QStringLiteral("file:///surface-window.qml")));
        root.reset(qobject_cast<QQuickItem*>(component.create()));
        if (!root) {
            qWarning() << component.errors();
            return;
        }
        root->setParentItem(window.contentItem());
        window.setColor(Qt::white);
        window.resize(400, 400);
        window.show();
    }
    ~Window() {
        if (QTest::currentTestFailed())
            window.grabWindow().save(QDir::temp().filePath(
                QStringLiteral("sseugi-surface-%1.png").arg(QTest::currentTestFunction())));
    }
    // A unit-square point of the surface in window coordinates.
    QPoint at(QPointF unit) const {
        return surface->mapToScene(itemPoint(*surface, unit)).toPoint();
    }
    // Delegates of a repeater are found in the visual tree, not among the QObject children.
    PolylineItem* strokeItem(int i) const {
        const QString name = QStringLiteral("strokeLine%1").arg(i);
        for (QQuickItem* c : inkParent->childItems())
            if (c->objectName() == name)
                return qobject_cast<PolylineItem*>(c);
        return nullptr;
    }
    void mouseStroke(const Unit& u) {
        const Unit pts = densify(u);
        QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, at(pts.first()));
        for (qsizetype i = 1; i < pts.size(); ++i)
            QTest::mouseMove(&window, at(pts[i]));
        QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, at(pts.last()));
    }
};

// A pen of the test's own, whose samples go in through the window system as a tablet driver
// hands them to Qt: Qt makes press, move and release of the changes of the buttons, sends the
// tablet event to the window and, where the platform leaves it to Qt, a mouse event when nothing
// took it. Every pen has its own id, so that one test's pen state never reaches the next.
struct Pen {
    static inline int s_nextId = 7100;
    const int id = s_nextId++;
    QPointingDevice device{QStringLiteral("test stylus"),
                           id,
                           QInputDevice::DeviceType::Stylus,
                           QPointingDevice::PointerType::Pen,
                           QInputDevice::Capability::Position | QInputDevice::Capability::Pressure |
                               QInputDevice::Capability::XTilt | QInputDevice::Capability::YTilt |
                               QInputDevice::Capability::Rotation,
                           1,
                           2,
                           QString(),
                           QPointingDeviceUniqueId::fromNumericId(id)};
    QWindow* window;
    explicit Pen(QWindow* w) : window(w) {}
    void sample(QPointF pos, bool down, qreal pressure = 1.0, int xTilt = 0, int yTilt = 0,
                qreal rotation = 0) {
        QWindowSystemInterface::handleTabletEvent(window, &device, pos, window->mapToGlobal(pos),
                                                  down ? Qt::LeftButton : Qt::NoButton, pressure,
                                                  xTilt, yTilt, 0, rotation, 0);
        QWindowSystemInterface::flushWindowSystemEvents();
    }
};

// How a pen holds itself along a stroke of n samples: sample i's pressure, tilts and rotation.
struct Hold {
    qreal pressure;
    int xTilt, yTilt;
    qreal rotation;
};
using HoldOf = Hold (*)(int i, int n);

} // namespace

Q_DECLARE_METATYPE(HoldOf)

class TstSurfaceWindow : public QObject {
    Q_OBJECT

private slots:
    void drawsAStrokeWithTheMouse();
    void disabledSurfaceTakesNoMouseInput();
    void aSecondFingerIsIgnored();
    void aPenDrawsThroughTabletEvents();
    void penPressureAndTiltChangeNothingJudged_data();
    void penPressureAndTiltChangeNothingJudged();
    void palmTouchesWhileThePenIsDownAreIgnored_data();
    void palmTouchesWhileThePenIsDownAreIgnored();
    void framesKeepComingWhileARecognitionRuns();
    void aSurfaceOwnedInCppIsShownByAHost();
    void aHostLetsGoOfASurfaceItsOwnerDestroys();
};

void TstSurfaceWindow::drawsAStrokeWithTheMouse() {
    Window w;
    QVERIFY(w.surface);
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    w.judge->setPatterns({pattern("h", {Horizontal}), pattern("v", {Vertical})});
    QSignalSpy started(w.surface, &DrawingSurface::strokeStarted);
    QSignalSpy ended(w.surface, &DrawingSurface::strokeEnded);
    Results got(*w.judge);

    w.mouseStroke(Horizontal);
    QCOMPARE(started.size(), 1);
    QCOMPARE(ended.size(), 1);
    QCOMPARE(got.ids(), QStringList{"h"});
    QCOMPARE(w.surface->property("heard").toString(),
             QStringLiteral("h 1")); // QML reads the result

    // Held in the surface's own pixels; shown by the view's polyline in the unit square.
    const auto& held = w.surface->heldStrokes().at(0);
    QCOMPARE(held.points.front(), QPointF(60, 150));
    QCOMPARE(held.points.back(), QPointF(240, 150));
    PolylineItem* line = w.strokeItem(0);
    QVERIFY(line);
    QCOMPARE(line->points(), w.surface->lines().at(0)->points());
    QVERIFY(line->isVisible());
    QCOMPARE(line->size(), w.surface->size());
    QCOMPARE(line->color(), w.surface->inkColor());
    QCOMPARE(line->thickness(), w.surface->property("inkThickness").toReal());
}

void TstSurfaceWindow::disabledSurfaceTakesNoMouseInput() {
    Window w;
    QVERIFY(w.surface);
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    w.surface->setMaxLines(2);
    w.mouseStroke(Horizontal);
    QVERIFY(!w.judge->recognising());
    QVERIFY(w.strokeItem(0));
    const QList<QPointF> shown = w.strokeItem(0)->points();

    w.surface->setEnabled(false);
    QSignalSpy started(w.surface, &DrawingSurface::strokeStarted);
    w.mouseStroke(Vertical);
    QCOMPARE(started.size(), 0);
    QCOMPARE(w.surface->heldStrokeCount(), 1);
    QCOMPARE(w.strokeItem(0)->points(), shown);
    QVERIFY(w.strokeItem(0)->isVisible());
}

void TstSurfaceWindow::aSecondFingerIsIgnored() {
    Window w;
    QVERIFY(w.surface);
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    w.surface->setMaxLines(3);
    // The test's own touch screen, gone with the test.
    const std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
    QPointingDevice* screen = device.get();
    QSignalSpy started(w.surface, &DrawingSurface::strokeStarted);
    QSignalSpy ended(w.surface, &DrawingSurface::strokeEnded);

    QTest::touchEvent(&w.window, screen).press(0, w.at({0.2, 0.5}));
    QTest::touchEvent(&w.window, screen).move(0, w.at({0.4, 0.5})).press(1, w.at({0.5, 0.8}));
    QTest::touchEvent(&w.window, screen).move(0, w.at({0.6, 0.5})).move(1, w.at({0.5, 0.2}));
    QTest::touchEvent(&w.window, screen).release(1, w.at({0.5, 0.2})).stationary(0);
    QTest::touchEvent(&w.window, screen).release(0, w.at({0.8, 0.5}));

    QCOMPARE(started.size(), 1);
    QCOMPARE(ended.size(), 1);
    QCOMPARE(w.surface->heldStrokeCount(), 1);
    const auto& pts = w.surface->heldStrokes().at(0).points;
    QCOMPARE(int(pts.size()), 4);
    for (const QPointF& p : pts)
        QCOMPARE(p.y(), 150.0); // every point is the first finger's
    QVERIFY(!w.judge->recognising());
}

void TstSurfaceWindow::aPenDrawsThroughTabletEvents() {
    Window w;
    QVERIFY(w.surface);
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    w.surface->setMaxLines(3);
    w.judge->setPatterns({pattern("v", {Vertical})});
    Results got(*w.judge);
    QPointingDevice pen(QStringLiteral("test pen"), 4242, QInputDevice::DeviceType::Stylus,
                        QPointingDevice::PointerType::Pen,
                        QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1,
                        2);
    auto send = [&](QEvent::Type type, QPointF pos, Qt::MouseButton button,
                    Qt::MouseButtons buttons) {
        QTabletEvent e(type, &pen, pos, w.window.mapToGlobal(pos), 0.5, 0, 0, 0, 0, 0,
                       Qt::NoModifier, button, buttons);
        QCoreApplication::sendEvent(&w.window, &e);
        return e.isAccepted();
    };

    const Unit pts = densify(Vertical);
    QVERIFY(send(QEvent::TabletPress, w.at(pts.first()), Qt::LeftButton, Qt::LeftButton));
    for (qsizetype i = 1; i < pts.size(); ++i)
        QVERIFY(send(QEvent::TabletMove, w.at(pts[i]), Qt::NoButton, Qt::LeftButton));
    QVERIFY(send(QEvent::TabletRelease, w.at(pts.last()), Qt::LeftButton, Qt::NoButton));
    QCOMPARE(w.surface->heldStrokeCount(), 1);
    QCOMPARE(int(w.surface->heldStrokes().at(0).points.size()), int(pts.size()));
    QCOMPARE(got.ids(), QStringList{"v"});

    // Where another item that takes input lies over the surface, the pen is that item's.
    QSignalSpy started(w.surface, &DrawingSurface::strokeStarted);
    send(QEvent::TabletPress, QPointF(320, 320), Qt::LeftButton, Qt::LeftButton);
    send(QEvent::TabletRelease, QPointF(320, 320), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(started.size(), 0);
    // A pen hovering (no button) draws nothing either.
    send(QEvent::TabletMove, w.at({0.5, 0.5}), Qt::NoButton, Qt::NoButton);
    QCOMPARE(w.surface->heldStrokeCount(), 1);
    QCOMPARE(int(w.surface->heldStrokes().at(0).points.size()), int(pts.size()));
}

void TstSurfaceWindow::penPressureAndTiltChangeNothingJudged_data() {
    QTest::addColumn<HoldOf>("hold");
    QTest::newRow("a feather touch") << HoldOf([](int, int) { return Hold{0.04, 0, 0, 0}; });
    QTest::newRow("pressure rising and falling") << HoldOf([](int i, int n) {
        return Hold{0.1 + 0.9 * std::sin(M_PI * i / std::max(1, n - 1)), 0, 0, 0};
    });
    QTest::newRow("pressure lost for a moment mid-stroke") << HoldOf([](int i, int n) {
        return Hold{i > n / 3 && i < n / 2 ? 0.0 : 0.7, 0, 0, 0};
    });
    QTest::newRow("held tilted to the left") << HoldOf([](int, int) {
        return Hold{1.0, -55, 20, 0};
    });
    QTest::newRow("tilt swinging across the stroke") << HoldOf([](int i, int n) {
        return Hold{0.5, -60 + 120 * i / std::max(1, n - 1), 60 - 90 * i / std::max(1, n - 1), 0};
    });
    QTest::newRow("turned in the hand") << HoldOf([](int i, int) {
        return Hold{0.8, 30, -30, double(i * 17 % 360) - 180};
    });
}

// The same samples with a pen held any way are the same stroke: the same held points, the same
// points judged and the same verdict as with full pressure held upright.
void TstSurfaceWindow::penPressureAndTiltChangeNothingJudged() {
    QFETCH(HoldOf, hold);
    struct Drawn {
        std::vector<QPointF> held;
        recogniser::StrokeLine judged;
        QString verdict;
        float score = -1;
    };
    // A slightly bowed downstroke at sub-pixel places, so that the score is neither 0 nor 1 and
    // every fraction of a position counts.
    Unit bowed;
    for (int i = 0; i <= 40; ++i) {
        const double t = i / 40.0;
        bowed << QPointF(0.3 + 0.04 * std::sin(M_PI * t) + 0.00137 * i, 0.8 - 0.6 * t);
    }
    auto draw = [&](HoldOf how) {
        Window w;
        Drawn out;
        if (!w.surface || !QTest::qWaitForWindowExposed(&w.window))
            return out;
        w.judge->setPatterns({pattern("v", {Vertical}), pattern("h", {Horizontal})});
        w.judge->setScoreToAccept(0.5f);
        Results got(*w.judge);
        Pen pen(&w.window);
        const int n = int(bowed.size());
        for (int i = 0; i < n; ++i) {
            const Hold h = how(i, n);
            const QPointF at = w.surface->mapToScene(itemPoint(*w.surface, bowed[i]));
            pen.sample(at, i + 1 < n, h.pressure, h.xTilt, h.yTilt, h.rotation);
        }
        if (w.surface->heldStrokeCount() != 1 || got.all.size() != 1)
            return out;
        out.held = w.surface->heldStrokes().at(0).points;
        out.judged = w.judge->recognitionStroke(w.surface->heldStrokes().at(0));
        out.verdict = got.ids().at(0);
        out.score = got.all.at(0).score();
        return out;
    };
    const Drawn upright = draw([](int, int) { return Hold{1.0, 0, 0, 0}; });
    const Drawn held = draw(hold);
    // The stroke was drawn and judged at all, as the pen's, sample for sample...
    QCOMPARE(int(upright.held.size()), int(bowed.size()));
    QCOMPARE(upright.verdict, QStringLiteral("v"));
    QVERIFY2(upright.score > 0.5f && upright.score < 1.0f,
             qPrintable(QString::number(upright.score)));
    // ...and held any other way, it is the very same stroke, to the last bit.
    QCOMPARE(int(held.held.size()), int(upright.held.size()));
    for (size_t i = 0; i < held.held.size(); ++i)
        QVERIFY2(held.held[i].x() == upright.held[i].x() && held.held[i].y() == upright.held[i].y(),
                 qPrintable(QString::number(i)));
    QCOMPARE(int(held.judged.points.size()), int(upright.judged.points.size()));
    for (size_t i = 0; i < held.judged.points.size(); ++i)
        QVERIFY2(held.judged.points[i].x == upright.judged.points[i].x &&
                     held.judged.points[i].y == upright.judged.points[i].y,
                 qPrintable(QString::number(i)));
    QCOMPARE(held.verdict, upright.verdict);
    QVERIFY2(held.score == upright.score, qPrintable(QString::number(held.score)));
}

void TstSurfaceWindow::palmTouchesWhileThePenIsDownAreIgnored_data() {
    // Each step moves the pen along its line at half height, or a palm (one touch point) along
    // its own line low on the right; "off" and "on" disable and enable the surface.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("started");
    QTest::addColumn<int>("ended");
    QTest::addColumn<QString>("held"); // whose each held stroke is, oldest first
    QTest::newRow("a palm comes down while the pen writes")
        << "pen-down pen-move touch-down pen-move pen-move pen-up touch-up" << 1 << 1 << "pen";
    QTest::newRow("a palm moves while the pen writes")
        << "pen-down touch-down pen-move touch-move touch-move pen-move touch-move pen-up touch-up"
        << 1 << 1 << "pen";
    QTest::newRow("a palm lifts after the pen")
        << "pen-down touch-down pen-move pen-up touch-move touch-move touch-up" << 1 << 1 << "pen";
    QTest::newRow("a finger after the pen lifted draws")
        << "pen-down pen-move pen-up touch-down touch-move touch-up" << 2 << 2 << "pen touch";
    QTest::newRow("a palm that came first gives way to the pen")
        << "touch-down touch-move pen-down pen-move touch-move pen-move pen-up touch-up" << 2 << 1
        << "pen";
    QTest::newRow("a pen resting on the surface while it is off still keeps palms out")
        << "off pen-down on touch-down touch-move touch-up pen-up touch-down touch-move touch-up"
        << 1 << 1 << "touch";
}

void TstSurfaceWindow::palmTouchesWhileThePenIsDownAreIgnored() {
    QFETCH(QString, steps);
    QFETCH(int, started);
    QFETCH(int, ended);
    QFETCH(QString, held);
    Window w;
    QVERIFY(w.surface);
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    w.surface->setMaxLines(3);
    w.judge->setPatterns({pattern("h", {Horizontal})});
    const std::unique_ptr<QPointingDevice> screen(QTest::createTouchDevice());
    Pen pen(&w.window);
    QSignalSpy startedSpy(w.surface, &DrawingSurface::strokeStarted);
    QSignalSpy endedSpy(w.surface, &DrawingSurface::strokeEnded);
    const double penY = 0.5, palmY = 0.15;
    int penAt = 0, palmAt = 0, penSamples = 0;
    auto next = [&](int& at, double y, double from) {
        return w.surface->mapToScene(itemPoint(*w.surface, {from + 0.05 * at++, y}));
    };
    for (const QString& step : steps.split(' ')) {
        if (step == "pen-down" || step == "pen-move" || step == "pen-up") {
            pen.sample(next(penAt, penY, 0.1), step != "pen-up");
            ++penSamples;
        } else if (step == "touch-down") {
            QTest::touchEvent(&w.window, screen.get()).press(1, next(palmAt, palmY, 0.5).toPoint());
        } else if (step == "touch-move") {
            QTest::touchEvent(&w.window, screen.get()).move(1, next(palmAt, palmY, 0.5).toPoint());
        } else if (step == "touch-up") {
            QTest::touchEvent(&w.window, screen.get())
                .release(1, next(palmAt, palmY, 0.5).toPoint());
        } else if (step == "off" || step == "on") {
            w.surface->setEnabled(step == "on");
        } else {
            QFAIL(qPrintable("no such step: " + step));
        }
    }

    QCOMPARE(startedSpy.size(), started);
    QCOMPARE(endedSpy.size(), ended);
    QVERIFY(!w.surface->penDown());
    QVERIFY(!w.surface->strokeInProgress());
    QStringList whose;
    for (const HeldStroke& s : w.surface->heldStrokes()) {
        // Every point of a stroke is on one line: the pen's or the palm's, never both.
        const double y = 1.0 - s.points.front().y() / w.surface->height();
        const bool byPen = std::abs(y - penY) < 0.01;
        QVERIFY2(byPen || std::abs(y - palmY) < 0.01, qPrintable(QString::number(y)));
        for (const QPointF& p : s.points)
            QCOMPARE(p.y(), s.points.front().y());
        if (byPen) // all the pen's samples, none lost to the palm
            QCOMPARE(int(s.points.size()), penSamples);
        whose << (byPen ? "pen" : "touch");
    }
    QCOMPARE(whose.join(' '), held);
}

void TstSurfaceWindow::framesKeepComingWhileARecognitionRuns() {
    Window w;
    QVERIFY(w.surface);
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    w.judge->setPatterns({pattern("h", {Horizontal})});
    const auto gate = WorkerGate::install(*w.judge);
    Results got(*w.judge);
    QQuickItem* spinner = w.root->findChild<QQuickItem*>(QStringLiteral("spinner"));
    QVERIFY(spinner);

    w.mouseStroke(Horizontal);
    QVERIFY(gate->waitForJob(Wait));
    QSignalSpy frames(&w.window, &QQuickWindow::frameSwapped);
    const qreal angle = spinner->rotation();
    // The worker is held, yet the window keeps rendering, the animation keeps turning and input
    // is still taken.
    while (frames.size() < 10)
        QVERIFY(frames.wait(Wait));
    QVERIFY(spinner->rotation() != angle);
    w.surface->setMaxLines(2);
    w.mouseStroke(Vertical);
    QCOMPARE(w.surface->heldStrokeCount(), 2);
    QVERIFY(w.judge->recognising());
    QCOMPARE(got.all.size(), 0);
    QCOMPARE(gate->inside.load(), 1);

    gate->permits.release(10);
    QVERIFY(waitUntilIdle(*w.judge, Wait));
    // The held attempt, then the waiting request over both strokes and its retry.
    QCOMPARE(got.ids(), (QStringList{"h", "-", "-"}));
    QCOMPARE(gate->most.load(), 1);
    QCOMPARE(gate->passed.load(), 3);
}

void TstSurfaceWindow::aSurfaceOwnedInCppIsShownByAHost() {
    // The controller's surface: made in C++ before any view exists, and outliving the view.
    QObject owner;
    auto* surface = new DrawingSurface;
    surface->setParent(&owner);
    auto* judge = new StrokeJudge(*surface, &owner);
    surface->setMaxLines(2);
    judge->setPatterns({pattern("h", {Horizontal}), pattern("v", {Vertical})});
    recogniseInPlace(*judge);
    Results got(*judge);
    {
        Window w(surface);
        QVERIFY(w.inkParent);
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        QCOMPARE(surface->parentItem(), w.inkParent);
        QCOMPARE(surface->size(), QSizeF(300, 300)); // it fills the host
        QCOMPARE(surface->window(), &w.window);

        w.mouseStroke(Horizontal);
        QCOMPARE(got.ids(), QStringList{"h"});
        QCOMPARE(surface->heldStrokes().at(0).points.front(), QPointF(60, 150));
        PolylineItem* line = w.strokeItem(0);
        QVERIFY(line);
        QVERIFY(line->isVisible());
        QCOMPARE(line->points(), surface->lines().at(0)->points());
        QCOMPARE(line->size(), surface->size());
        QCOMPARE(line->thickness(), 12.0);

        // A pen finds the surface under the host's ink, and not under the item over its corner.
        QPointingDevice pen(QStringLiteral("test pen"), 4243, QInputDevice::DeviceType::Stylus,
                            QPointingDevice::PointerType::Pen, QInputDevice::Capability::Position,
                            1, 2);
        auto send = [&](QEvent::Type type, QPointF pos, Qt::MouseButton button,
                        Qt::MouseButtons buttons) {
            QTabletEvent e(type, &pen, pos, w.window.mapToGlobal(pos), 0.5, 0, 0, 0, 0, 0,
                           Qt::NoModifier, button, buttons);
            QCoreApplication::sendEvent(&w.window, &e);
            return e.isAccepted();
        };
        send(QEvent::TabletPress, QPointF(320, 320), Qt::LeftButton, Qt::LeftButton);
        send(QEvent::TabletRelease, QPointF(320, 320), Qt::LeftButton, Qt::NoButton);
        QCOMPARE(surface->heldStrokeCount(), 1);
        const Unit pts = densify(Vertical);
        QVERIFY(send(QEvent::TabletPress, w.at(pts.first()), Qt::LeftButton, Qt::LeftButton));
        QVERIFY(send(QEvent::TabletRelease, w.at(pts.last()), Qt::LeftButton, Qt::NoButton));
        QCOMPARE(got.ids(), (QStringList{"h", "-", "v"}));
        QVERIFY(w.strokeItem(1));
    } // the view goes; the surface stays its owner's, strokes and all

    QVERIFY(!surface->parentItem());
    QVERIFY(!surface->window());
    QCOMPARE(surface->heldStrokeCount(), 2);
    drag(*surface, Horizontal); // still driven from C++ alone
    QCOMPARE(got.ids().last(), QStringLiteral("h"));
}

void TstSurfaceWindow::aHostLetsGoOfASurfaceItsOwnerDestroys() {
    auto owner = std::make_unique<QObject>();
    auto* surface = new DrawingSurface;
    surface->setParent(owner.get());
    recogniseInPlace(*new StrokeJudge(*surface, owner.get()));
    Window w(surface);
    QVERIFY(w.inkParent);
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    w.mouseStroke(Horizontal);
    QVERIFY(w.strokeItem(0));

    owner.reset();
    QCOMPARE(w.inkParent->property("surface").value<DrawingSurface*>(), nullptr);
    QVERIFY(!w.strokeItem(0));
    // The window goes on drawing and taking input without it.
    QSignalSpy swapped(&w.window, &QQuickWindow::frameSwapped);
    w.window.update();
    QVERIFY(swapped.wait(Wait));
    QTest::mouseClick(&w.window, Qt::LeftButton, Qt::NoModifier, QPoint(200, 200));
}

QTEST_MAIN(TstSurfaceWindow)
#include "tst_surface_window.moc"
