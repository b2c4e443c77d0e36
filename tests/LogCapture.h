/*
 * Swaps in a Qt message handler for the object's lifetime and keeps the text of one logging
 * category, so that a test can assert on what was logged. The handler is a static function without
 * an object, so the constructor hands it the list and the earlier handler through statics; the
 * destructor puts the earlier handler back.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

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
        // A collected line is not passed on, so it stays out of the test's output.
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

} // namespace sseugi::test
