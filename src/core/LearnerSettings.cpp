/*
 * Converts the learner's settings to and from JSON and reads the two older places they were kept.
 * Reading checks each value on its own: a missing one takes its default silently, a wrong one does
 * so with a log line. Both the record's section and the older settings file go through the same
 * reader, so they follow the same rules. Times are written in UTC and held in local time.
 */
#include "core/LearnerSettings.h"

#include "platform/Log.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QSettings>

namespace sseugi::LearnerSettingsFile {

namespace {

// Both writing and reading walk this list, and each value also indexes the three-slot array of
// positions. Another script would need an entry here, a name in scriptKey and a larger array.
constexpr KanaSet Scripts[] = {KanaSet::Hiragana, KanaSet::Katakana, KanaSet::Hangul};

// A phase worth resuming: the course intro is never left behind, and a number that names no
// phase is a damaged file.
std::optional<AppPhase> resumablePhase(const QJsonValue& v) {
    // A phase added to AppPhase is refused until it is listed here, and a position that holds it
    // is then dropped on reading.
    switch (v.toInt(-1)) {
    case int(AppPhase::LessonIntro):
    case int(AppPhase::Lesson):
    case int(AppPhase::LessonOutro):
    case int(AppPhase::BonusLesson):
    case int(AppPhase::AppOutro):
        return AppPhase(v.toInt());
    default:
        return std::nullopt;
    }
}

// An ISO 8601 time with its zone; anything else is no time.
QDateTime readTime(const QString& text) {
    const QDateTime t = QDateTime::fromString(text, Qt::ISODate);
    return t.isValid() ? t.toLocalTime() : QDateTime();
}

// Log lines quote what a file says, but never more than a line's worth of it.
QString quoted(const QString& text) {
    constexpr int Max = 64;
    // Text of 64 UTF-16 units passes whole; 65 units become the first 64 and an ellipsis.
    return text.size() <= Max ? text : text.left(Max) + QStringLiteral("…");
}

} // namespace

// These names are keys in the saved record, for positions as well as for memory cards, so changing
// one orphans what was stored under it. A value outside the three gives an empty string, which
// LearnerMemory::review takes as a reason to drop the review.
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

QJsonObject toJson(const LearnerSettings& s) {
    QJsonObject scripts;
    // A script never left has no entry, and its absence is read back as no position.
    for (KanaSet k : Scripts)
        if (const auto& p = s.scripts[size_t(k)])
            scripts.insert(QLatin1String(scriptKey(k)),
                           QJsonObject{{QStringLiteral("lessonIndex"), p->lessonIndex},
                                       {QStringLiteral("characterIndex"), p->characterIndex},
                                       {QStringLiteral("appPhase"), int(p->appPhase)}});
    QJsonObject o{{QStringLiteral("$type"), QStringLiteral("Settings")},
                  {QStringLiteral("scripts"), scripts},
                  {QStringLiteral("leftHanded"), s.leftHanded},
                  {QStringLiteral("strictSizeAndPlace"), s.strictSizeAndPlace}};
    // Whole seconds in UTC name the same moment even if the device changes its time zone. Without
    // a reminder the key is left out, so reading finds nothing to complain about.
    if (s.reminderTime.isValid())
        o.insert(QStringLiteral("reminderTime"), s.reminderTime.toUTC().toString(Qt::ISODate));
    return o;
}

LearnerSettings fromJson(const QJsonObject& o) {
    LearnerSettings s;
    const QJsonValue hand = o.value(QStringLiteral("leftHanded"));
    // The type is checked first because toBool would quietly turn a 1 or the text "true" into
    // false, with nothing in the log.
    if (hand.isBool())
        s.leftHanded = hand.toBool();
    else if (!hand.isUndefined()) // written before this setting existed: right-handed, silently
        qCWarning(lcApp).noquote() << "settings: leftHanded is not true or false; right-handed";
    const QJsonValue strict = o.value(QStringLiteral("strictSizeAndPlace"));
    if (strict.isBool())
        s.strictSizeAndPlace = strict.toBool();
    else if (!strict.isUndefined()) // written before this setting existed: off, silently
        qCWarning(lcApp).noquote() << "settings: strictSizeAndPlace is not true or false; off";

    const QJsonValue scriptsValue = o.value(QStringLiteral("scripts"));
    if (!scriptsValue.isUndefined() && !scriptsValue.isObject())
        qCWarning(lcApp).noquote() << "settings: scripts is not a list of positions; none kept";
    // A value that is not an object becomes an empty one, so the loop finds no scripts and the
    // warning above stays the only one.
    const QJsonObject scripts = scriptsValue.toObject();
    for (KanaSet k : Scripts) {
        const QJsonValue v = scripts.value(QLatin1String(scriptKey(k)));
        if (v.isUndefined())
            continue;
        const QJsonObject p = v.toObject();
        const auto phase = resumablePhase(p.value(QStringLiteral("appPhase")));
        // toInt(-1) also refuses fractions and numbers beyond an int.
        const int l = p.value(QStringLiteral("lessonIndex")).toInt(-1);
        const int c = p.value(QStringLiteral("characterIndex")).toInt(-1);
        // A position is kept whole or not at all: a valid lesson index with a characterIndex of -1
        // or 2.5 loses the entry, while the other scripts are still read. The upper bounds are not
        // checked here, since the course's size is not known.
        if (!v.isObject() || l < 0 || c < 0 || !phase) {
            qCWarning(lcApp).noquote()
                << "settings: position of" << scriptKey(k) << "skipped, it is not a position";
            continue;
        }
        s.scripts[size_t(k)] = ScriptPosition{l, c, *phase};
    }

    const QJsonValue time = o.value(QStringLiteral("reminderTime"));
    if (!time.isUndefined()) {
        // A value that is not a string reads as empty text and so as an invalid time; going
        // through a variant lets the log line still show a number.
        s.reminderTime = readTime(time.toString());
        if (!s.reminderTime.isValid())
            qCWarning(lcApp).noquote()
                << "reminder time cannot be read, dropped:" << quoted(time.toVariant().toString());
    }
    return s;
}

std::optional<LearnerSettings> fromLegacyJson(const QByteArray& bytes, QString* error) {
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parseError);
    // Valid JSON that is an array, for instance, has no parse error to report, hence the separate
    // reason.
    if (!doc.isObject()) {
        if (error)
            *error = parseError.error != QJsonParseError::NoError ? parseError.errorString()
                                                                  : QStringLiteral("not an object");
        return std::nullopt;
    }
    LearnerSettings s = fromJson(doc.object());
    s.reminderTime = QDateTime(); // that file never held one
    return s;
}

QDateTime legacyReminderTime(const QString& iniPath) {
    // QSettings reads a whole file: only a regular one of a sensible size is handed to it.
    const QFileInfo info(iniPath);
    if (iniPath.isEmpty() || !info.isFile())
        return QDateTime();
    // A file of exactly 65536 bytes is still read.
    if (info.size() > 64 * 1024) {
        qCWarning(lcApp).noquote() << "reminder time not read:" << iniPath << "is too large";
        return QDateTime();
    }
    const QSettings ini(iniPath, QSettings::IniFormat);
    const QString stored = ini.value(QStringLiteral("reminder/time")).toString();
    if (stored.isEmpty())
        return QDateTime();
    const QDateTime t = readTime(stored);
    if (!t.isValid())
        qCWarning(lcApp).noquote() << "reminder time cannot be read, dropped:" << quoted(stored);
    return t;
}

} // namespace sseugi::LearnerSettingsFile
