#pragma once

#include "core/Content.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <array>
#include <optional>

namespace sseugi {

// Where a learner stood in one script's course when they turned to another.
struct ScriptPosition {
    int lessonIndex = 0;
    int characterIndex = 0;
    AppPhase appPhase = AppPhase::LessonIntro;
    bool operator==(const ScriptPosition&) const = default;
};

// What the app keeps for the learner beside their progress: where they left each script's course
// (so that turning back to a script resumes it while the record's own position only ever names the
// script being followed), the writing hand, and the reminder's time. A section of the learner's
// record, so that one atomic save covers it with the progress.
struct LearnerSettings {
    std::array<std::optional<ScriptPosition>, 3> scripts; // indexed by KanaSet
    bool leftHanded = false;
    // The drawing phase judges strokes on the box's own coordinates, not in the letter's frame.
    bool strictSizeAndPlace = false;
    QDateTime reminderTime; // invalid: no reminder
    bool operator==(const LearnerSettings&) const = default;
};

namespace LearnerSettingsFile {
// The record's "settings" section.
QJsonObject toJson(const LearnerSettings& s);
// Reads the section field by field: a field that is not what it should be is reset to its
// default with a log line, and never makes the rest of the record unreadable.
LearnerSettings fromJson(const QJsonObject& o);
// The settings file of earlier versions ("settings.json": script positions and the hand); nullopt
// with a reason when it is not a JSON object. Fields are read as fromJson reads them.
std::optional<LearnerSettings> fromLegacyJson(const QByteArray& bytes, QString* error);
// The reminder time kept by earlier versions in an INI file ("reminder/time", ISO 8601 in UTC);
// invalid when there is none or it cannot be read (logged).
QDateTime legacyReminderTime(const QString& iniPath);
// The name the record and the log lines give a script.
const char* scriptKey(KanaSet k);
} // namespace LearnerSettingsFile

} // namespace sseugi
