#pragma once

#include "app/AppContext.h"
#include "core/AppManager.h"
#include "platform/Assets.h"
#include "platform/Clock.h"
#include "platform/SceneManager.h"

#include <QFile>
#include <QMutex>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace sseugi::test {

// Collects the app's log lines (the "sseugi" category) while it lives.
class LogCapture {
public:
    LogCapture() {
        s_lines = &m_lines;
        m_previous = qInstallMessageHandler(&LogCapture::handler);
        s_previous = m_previous;
    }
    ~LogCapture() {
        qInstallMessageHandler(m_previous);
        s_lines = nullptr;
    }
    const QStringList& lines() const { return m_lines; }
    bool has(const QString& line) const { return m_lines.contains(line); }
    void clear() { m_lines.clear(); }

private:
    static void handler(QtMsgType type, const QMessageLogContext& ctx, const QString& msg) {
        if (s_lines && ctx.category && QByteArray(ctx.category) == "sseugi")
            s_lines->append(msg);
        else if (s_previous)
            s_previous(type, ctx, msg); // everything else is reported as usual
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
        Assets::setRoot(content);
    }
    QString dataDir() const { return m_dir.path() + QStringLiteral("/Sseugi"); }
    QString userFile() const { return dataDir() + QStringLiteral("/user.dat"); }
    void writeUserFile(const QByteArray& bytes) {
        QDir().mkpath(dataDir());
        QFile f(userFile());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray readUserFile() const {
        QFile f(userFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    AppManager& start() {
        context.reset(); // the old flow controller goes before the new one takes the instance
        context = std::make_unique<AppContext>();
        app = &context->manager();
        app->Start();
        return *app;
    }
    AppMenu& menu() { return context->menu(); }
    QString scene() const { return SceneManager::instance()->activeScene(); }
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

private:
    QTemporaryDir m_dir;
};

} // namespace sseugi::test
