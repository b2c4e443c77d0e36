#pragma once

#include "LogCapture.h"
#include "app/AppContext.h"
#include "app/AppRunner.h"
#include "core/AppManager.h"
#include "platform/Assets.h"
#include "platform/Clock.h"
#include "platform/SceneManager.h"

#include <QAccessible>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace sseugi::test {

// Collects every warning and error the QML engine reports while it lives (a TypeError in a
// binding, a missing property, a failed load), and passes all messages on as usual. A walk through
// the app that leaves one behind has a fault in a view.
class QmlWarnings {
public:
    QmlWarnings() {
        s_lines = &m_lines;
        s_previous = qInstallMessageHandler(&QmlWarnings::handler);
        m_previous = s_previous;
    }
    ~QmlWarnings() {
        qInstallMessageHandler(m_previous);
        s_lines = nullptr;
    }
    const QStringList& lines() const { return m_lines; }

private:
    static void handler(QtMsgType type, const QMessageLogContext& ctx, const QString& msg) {
        const bool fromQml = (ctx.category && (QByteArray(ctx.category).startsWith("qml") ||
                                               QByteArray(ctx.category).startsWith("js"))) ||
                             msg.contains(QLatin1String(".qml:")) ||
                             msg.contains(QLatin1String("TypeError"));
        if (s_lines && type != QtDebugMsg && type != QtInfoMsg && fromQml)
            s_lines->append(msg);
        if (s_previous)
            s_previous(type, ctx, msg);
    }
    QStringList m_lines;
    QtMessageHandler m_previous = nullptr;
    static inline QStringList* s_lines = nullptr;
    static inline QtMessageHandler s_previous = nullptr;
};

// A fresh data directory and the fixture course; an app flow controller built on them.
class TestApp {
public:
    explicit TestApp(const QString& content = QStringLiteral(SSEUGI_TEST_DATA "/course")) {
        QCoreApplication::setApplicationName(QStringLiteral("Sseugi"));
        qputenv("XDG_DATA_HOME", m_dir.path().toLocal8Bit());
        // Earlier versions kept the reminder in the config folder: never the developer's own.
        qputenv("XDG_CONFIG_HOME", (m_dir.path() + QStringLiteral("/config")).toLocal8Bit());
        Assets::setRoot(content);
    }
    QString dataDir() const { return m_dir.path() + QStringLiteral("/Sseugi"); }
    QString userFile() const { return dataDir() + QStringLiteral("/user.dat"); }
    // Where earlier versions kept the settings and the reminder's time.
    QString legacySettingsFile() const { return dataDir() + QStringLiteral("/settings.json"); }
    QString legacyReminderFile() const {
        return m_dir.path() + QStringLiteral("/config/Sseugi/settings.ini");
    }
    void writeUserFile(const QByteArray& bytes) {
        QDir().mkpath(dataDir());
        QFile f(userFile());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // What is on the disk once the commits handed to the store's writer have landed.
    QByteArray readUserFile() const {
        // The window's flow when a window runs the app, this one's otherwise.
        if (AppContext* running = s_window ? s_window : context.get())
            running->store().Flush();
        QFile f(userFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The XP the saved record gives a letter; 0 when it has none.
    int savedExp(const QString& kana) const {
        const QJsonArray progress =
            QJsonDocument::fromJson(readUserFile()).object().value("progress").toArray();
        for (const QJsonValue& v : progress)
            if (v.toObject().value("kana").toString() == kana)
                return v.toObject().value("exp").toInt();
        return 0;
    }
    AppManager& start() {
        context.reset(); // the old flow controller goes before the new one takes the instance
        context = std::make_unique<AppContext>();
        app = &context->manager();
        app->Start();
        return *app;
    }
    AppMenu& menu() { return context->menu(); }
    // The scene of the window's flow while a window runs the app, of start()'s otherwise.
    QString scene() const {
        AppContext* running = s_window ? s_window : context.get();
        return running ? running->scenes().activeScene() : QString();
    }
    // The services of the running flow, as AppContext makes them; services() is what a
    // controller built by a test is handed, as the engine hands it in the app.
    Services services() const { return context->services(); }
    GlobalSettings& settings() { return context->settings(); }
    SceneManager& scenes() { return context->scenes(); }
    AudioManager& audio() { return context->audio(); }
    // From now on links are recorded in openedLinks instead of leaving the app.
    void recordLinks() {
        app->setLinkOpener([this](const QUrl& u) {
            openedLinks << u;
            return true;
        });
    }
    QList<QUrl> openedLinks;

    std::unique_ptr<AppContext> context;
    AppManager* app = nullptr;
    // The services of the window that runs the app on this data, while one is open (AppWindow).
    static inline AppContext* s_window = nullptr;

private:
    QTemporaryDir m_dir;
};

// The whole app in a real window on the offscreen platform: the flow, the first scene, every scene
// it loads. Build it after the TestApp whose data directory and course it runs on.
class AppWindow {
public:
    AppWindow() {
        TestApp::s_window = &context;
        prepareEngine(engine);
        context.serve(engine);
        engine.load(MainSceneUrl);
        window = engine.rootObjects().isEmpty()
                     ? nullptr
                     : qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    }
    ~AppWindow() {
        if (TestApp::s_window == &context)
            TestApp::s_window = nullptr;
        if (window && QTest::currentTestFailed() && !m_shotName.isEmpty())
            window->grabWindow().save(QDir::temp().filePath("sseugi-" + m_shotName + ".png"));
    }
    bool exposed() const { return window && QTest::qWaitForWindowExposed(window); }
    // Searches the visual tree: delegates of repeaters are not QObject children.
    static QQuickItem* find(QQuickItem* root, const QString& name) {
        if (root->objectName() == name)
            return root;
        for (QQuickItem* c : root->childItems())
            if (QQuickItem* f = find(c, name))
                return f;
        return nullptr;
    }
    QQuickItem* item(const QString& name) const { return find(window->contentItem(), name); }
    QString scene() { return context.scenes().activeScene(); }
    // Clicks the middle of a visible item of the current scene.
    // Rows, columns and layouts place their children when the window polishes, just before a
    // frame, and an offscreen window's frames come on a timer. A grab polishes at once, so what is
    // read or pressed next stands where the learner would see it.
    void polish() const {
        if (window)
            window->grabWindow();
    }
    void click(const QString& name) const {
        polish();
        QQuickItem* it = item(name);
        QVERIFY2(it && it->isVisible(), qPrintable(name));
        const QPointF p = it->mapToScene(QPointF(it->width() / 2, it->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, p.toPoint());
    }
    // When the test fails, a picture of the window is saved as sseugi-<name>.png in the temp
    // folder.
    void saveOnFailure(const QString& name) { m_shotName = name; }

    AppContext context;
    AppManager* app = &context.manager();
    QQmlApplicationEngine engine;
    QQuickWindow* window = nullptr;

private:
    QString m_shotName;
};

// The accessibility tree below iface, depth first, the way a screen reader meets it.
inline QList<QAccessibleInterface*> accessibleTree(QAccessibleInterface* iface, int depth = 0) {
    QList<QAccessibleInterface*> out;
    if (!iface || depth > 60)
        return out;
    out << iface;
    for (int i = 0; i < iface->childCount(); ++i)
        out << accessibleTree(iface->child(i), depth + 1);
    return out;
}

} // namespace sseugi::test
