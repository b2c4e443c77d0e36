#pragma once

#include "core/Userdata.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

namespace sseugi {

class Course;

// The file a learner's progress travels in from one device to another: the whole record (the
// course position, XP and time per letter, the settings and the review log) inside an envelope
// that names this app and the file's own format, as one JSON file:
//   {"$type": "SseugiProgress", "app": "Sseugi", "formatVersion": 1,
//    "exported": "2026-12-31T17:20:00Z", "record": {"$type": "Userdata", ...}}
namespace ProgressFile {

constexpr int FormatVersion = 1;
// Larger than any record this app writes, even with a full review log.
constexpr qint64 MaxBytes = 16 * 1024 * 1024;
// The most reviews a record keeps; a file with more was not written by this app.
constexpr int MaxReviews = int(memory::MaxLoggedReviews);

QByteArray serialize(const Userdata& u, const QDateTime& exported);

// Why a file was refused, each with its own message for the learner.
enum class Refusal {
    None,
    Unreadable, // missing, not a regular file, no permission
    TooLarge,   // larger than MaxBytes
    Damaged,    // not JSON, truncated, or not an object
    OtherApp,   // JSON, but not this app's export
    Newer,      // this app's export, from a later version than this one reads
    OutOfRange, // a field holds what no record of this app holds
    TooManyReviews,
};

struct ReadResult {
    std::optional<Userdata> record;
    Refusal refusal = Refusal::None;
    // What was wrong, in English, for the log.
    QString detail;
    QDateTime exported;
    // The count of reviews the file holds (also when refused for too many).
    qsizetype reviews = 0;
};

// Reads and checks the whole file, and returns the record only when every field of it is one this
// app could have written for this course: nothing is fitted or trimmed, a file that would need it
// is refused.
ReadResult read(const QString& path, const Course& course);
ReadResult parse(const QByteArray& bytes, const Course& course);

// The interface text that tells the learner why a file was refused.
QString refusalTag(Refusal r);

} // namespace ProgressFile
} // namespace sseugi
