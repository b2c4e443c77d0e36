#pragma once

#include "core/Content.h"

#include <QJsonObject>
#include <QString>
#include <optional>

namespace sseugi {

struct CharProg {
    int exp = 0;
    QString kana;
    int lessonSecs = 0;
};

struct Userdata {
    QString version;
    int lessonIndex = 0;
    int characterIndex = 0;
    AppPhase appPhase = AppPhase::AppIntro;
    KanaSet kanaSet = KanaSet::Hangul;
    std::optional<QList<CharProg>> progress =
        QList<CharProg>{}; // absent in files written without it
    int locIndex = 0;
};

// The object serializer of the learner's record: JSON that records each record's type name, its
// field names and values, e.g. {"$type": "Userdata", "version": "0.1.0", ..., "progress":
// [{"$type": "CharProg", "exp": 5, "kana": "ㄱ", "lessonSecs": 0}], "locIndex": 0}.
namespace UserdataFile {
QByteArray serialize(const Userdata& u);
// nullopt with a reason when the bytes are not a Userdata record.
std::optional<Userdata> deserialize(const QByteArray& bytes, QString* error);
// Writes atomically: a crash leaves either the old file or the new one.
bool write(const QString& path, const Userdata& u, QString* error);
// A save killed mid-way leaves its temporary file (the path plus "." and six letters or digits)
// beside the record; this removes those, and only those. Returns how many it removed.
int removeStaleTemporaries(const QString& path);
} // namespace UserdataFile

} // namespace sseugi
