#include "core/GlobalSettings.h"

#include "platform/Log.h"
#include "platform/SafeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace sseugi {

GlobalSettings::GlobalSettings(QObject* parent) : QObject(parent) {}

GlobalSettings* GlobalSettings::instance() {
    static GlobalSettings* s = new GlobalSettings;
    return s;
}

GlobalSettings* GlobalSettings::create(QQmlEngine*, QJSEngine*) {
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

void GlobalSettings::setFullCharacterRecognition(bool on) {
    if (on == FullCharacterRecognition())
        return;
    _fullCharacterRecognition.store(on, std::memory_order_release);
    emit changed();
}

void GlobalSettings::setNotifTime(const QDateTime& t) {
    if (t == _notifTime)
        return;
    _notifTime = t;
    emit notifTimeChanged();
}

namespace {
constexpr qint64 MaxSettingsBytes = 64 * 1024;

const char* scriptKey(KanaSet k) {
    switch (k) {
    case KanaSet::Hiragana:
        return "Hiragana";
    case KanaSet::Katakana:
        return "Katakana";
    case KanaSet::Hangul:
        return "Hangul";
    }
    return "";
}

bool validScript(KanaSet k) {
    return k == KanaSet::Hiragana || k == KanaSet::Katakana || k == KanaSet::Hangul;
}

// A phase worth resuming: the course intro is never left behind, and a number that names no
// phase is a damaged file.
std::optional<AppPhase> resumablePhase(int n) {
    switch (n) {
    case int(AppPhase::LessonIntro):
    case int(AppPhase::Lesson):
    case int(AppPhase::LessonOutro):
    case int(AppPhase::BonusLesson):
    case int(AppPhase::AppOutro):
        return AppPhase(n);
    default:
        return std::nullopt;
    }
}
} // namespace

void GlobalSettings::setFilepath(const QString& path) {
    m_filepath = path;
    clearSavedPositions();
    setLeftHanded(false);
    setStrictSizeAndPlace(false);
}

void GlobalSettings::setLeftHanded(bool on) {
    if (on == m_leftHanded)
        return;
    m_leftHanded = on;
    emit leftHandedChanged();
}

void GlobalSettings::setStrictSizeAndPlace(bool on) {
    if (on == m_strictSizeAndPlace)
        return;
    m_strictSizeAndPlace = on;
    emit strictSizeAndPlaceChanged();
}

void GlobalSettings::load() {
    clearSavedPositions();
    setLeftHanded(false);
    setStrictSizeAndPlace(false);
    if (m_filepath.isEmpty() || !QFileInfo::exists(m_filepath))
        return;
    QString error;
    const auto bytes = readRegularFile(m_filepath, MaxSettingsBytes, &error);
    if (!bytes) {
        qCWarning(lcApp).noquote() << "settings not read:" << m_filepath << error;
        return;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(*bytes, &parseError);
    if (!doc.isObject()) {
        qCWarning(lcApp).noquote()
            << "settings not read:" << m_filepath << parseError.errorString();
        return;
    }
    // Written before this setting existed, a file has no hand: right-handed.
    setLeftHanded(doc.object().value(QStringLiteral("leftHanded")).toBool(false));
    setStrictSizeAndPlace(doc.object().value(QStringLiteral("strictSizeAndPlace")).toBool(false));
    const QJsonObject scripts = doc.object().value(QStringLiteral("scripts")).toObject();
    for (KanaSet k : {KanaSet::Hiragana, KanaSet::Katakana, KanaSet::Hangul}) {
        const QJsonValue v = scripts.value(QLatin1String(scriptKey(k)));
        if (v.isUndefined())
            continue;
        const QJsonObject o = v.toObject();
        const QJsonValue lesson = o.value(QStringLiteral("lessonIndex"));
        const QJsonValue character = o.value(QStringLiteral("characterIndex"));
        const auto phase = resumablePhase(o.value(QStringLiteral("appPhase")).toInt(-1));
        // toInt(-1) also refuses fractions and numbers beyond an int.
        const int l = lesson.toInt(-1), c = character.toInt(-1);
        if (l < 0 || c < 0 || !phase) {
            qCWarning(lcApp).noquote()
                << "settings: position of" << scriptKey(k) << "skipped, it is not a position";
            continue;
        }
        m_savedPositions[size_t(k)] = ScriptPosition{l, c, *phase};
    }
}

bool GlobalSettings::save() const {
    if (m_filepath.isEmpty())
        return false;
    QJsonObject scripts;
    for (KanaSet k : {KanaSet::Hiragana, KanaSet::Katakana, KanaSet::Hangul})
        if (const auto& p = m_savedPositions[size_t(k)])
            scripts.insert(QLatin1String(scriptKey(k)),
                           QJsonObject{{QStringLiteral("lessonIndex"), p->lessonIndex},
                                       {QStringLiteral("characterIndex"), p->characterIndex},
                                       {QStringLiteral("appPhase"), int(p->appPhase)}});
    QDir().mkpath(QFileInfo(m_filepath).absolutePath());
    QSaveFile f(m_filepath);
    if (!f.open(QIODevice::WriteOnly) ||
        f.write(
            QJsonDocument(QJsonObject{{QStringLiteral("scripts"), scripts},
                                      {QStringLiteral("leftHanded"), m_leftHanded},
                                      {QStringLiteral("strictSizeAndPlace"), m_strictSizeAndPlace}})
                .toJson()) < 0 ||
        !f.commit()) {
        qCWarning(lcApp).noquote() << "settings not saved:" << m_filepath << f.errorString();
        return false;
    }
    return true;
}

std::optional<ScriptPosition> GlobalSettings::savedPosition(KanaSet kanaSet) const {
    if (!validScript(kanaSet))
        return std::nullopt;
    return m_savedPositions[size_t(kanaSet)];
}

void GlobalSettings::setSavedPosition(KanaSet kanaSet, const ScriptPosition& position) {
    if (validScript(kanaSet))
        m_savedPositions[size_t(kanaSet)] = position;
}

void GlobalSettings::clearSavedPositions() {
    m_savedPositions.fill(std::nullopt);
}

} // namespace sseugi
