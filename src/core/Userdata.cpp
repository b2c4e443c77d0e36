/*
 * Turns the learner's record into typed JSON and back, and puts it on disk. Reading is strict
 * about what is present and lenient about what is missing: an absent number keeps its default,
 * while a wrong type or a foreign entry refuses the whole record. Failures come back as a return
 * value with a reason, which is written only when the caller passes an error string.
 */
#include "core/Userdata.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSaveFile>

#include <cmath>
#include <limits>

namespace sseugi::UserdataFile {

QByteArray serialize(const Userdata& u) {
    QJsonObject o;
    o.insert(QStringLiteral("$type"), QStringLiteral("Userdata"));
    o.insert(QStringLiteral("version"), u.version);
    o.insert(QStringLiteral("lessonIndex"), u.lessonIndex);
    o.insert(QStringLiteral("characterIndex"), u.characterIndex);
    o.insert(QStringLiteral("appPhase"), int(u.appPhase));
    o.insert(QStringLiteral("kanaSet"), int(u.kanaSet));
    // An absent list is left out rather than written as empty, so the two stay distinct when the
    // file is read back.
    if (u.progress) {
        QJsonArray list;
        for (const CharProg& p : *u.progress) {
            QJsonObject e;
            e.insert(QStringLiteral("$type"), QStringLiteral("CharProg"));
            e.insert(QStringLiteral("exp"), p.exp);
            e.insert(QStringLiteral("kana"), p.kana);
            e.insert(QStringLiteral("lessonSecs"), p.lessonSecs);
            list.append(e);
        }
        o.insert(QStringLiteral("progress"), list);
    }
    o.insert(QStringLiteral("locIndex"), u.locIndex);
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

namespace {
// A missing field returns true and leaves out untouched, so the caller must set the default
// beforehand. 5.0 is accepted; 5.5, 2147483648 and "5" in quotes are refused.
bool readInt(const QJsonObject& o, const char* field, int& out, QString* error) {
    const QJsonValue v = o.value(QLatin1String(field));
    if (v.isUndefined())
        return true;
    // The range is checked before the conversion: int(d) of a double outside it is undefined.
    const double d = v.toDouble(0.5);
    if (!v.isDouble() || !(d >= std::numeric_limits<int>::min()) ||
        !(d <= std::numeric_limits<int>::max()) || d != std::trunc(d)) {
        if (error)
            *error =
                QStringLiteral("field %1 is not a whole 32-bit number").arg(QLatin1String(field));
        return false;
    }
    out = int(d);
    return true;
}
} // namespace

std::optional<Userdata> deserialize(const QByteArray& bytes, QString* error) {
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &pe);
    if (pe.error != QJsonParseError::NoError || !doc.isObject()) {
        if (error)
            *error = pe.error != QJsonParseError::NoError
                         ? QStringLiteral("not JSON: ") + pe.errorString()
                         : QStringLiteral("not a JSON object");
        return std::nullopt;
    }
    const QJsonObject o = doc.object();
    if (o.value(QStringLiteral("$type")).toString() != QLatin1String("Userdata")) {
        if (error)
            *error = QStringLiteral("not a Userdata record");
        return std::nullopt;
    }
    Userdata u;
    u.version = o.value(QStringLiteral("version")).toString();
    // Both start from the defaults of a new Userdata, which therefore survive when the file lacks
    // the field.
    int phase = int(u.appPhase), ks = int(u.kanaSet);
    if (!readInt(o, "lessonIndex", u.lessonIndex, error) ||
        !readInt(o, "characterIndex", u.characterIndex, error) ||
        !readInt(o, "appPhase", phase, error) || !readInt(o, "kanaSet", ks, error) ||
        !readInt(o, "locIndex", u.locIndex, error))
        return std::nullopt;
    u.appPhase = AppPhase(phase);
    u.kanaSet = KanaSet(ks);
    const QJsonValue pv = o.value(QStringLiteral("progress"));
    // Reset explicitly, because a fresh Userdata starts with an empty list, not an absent one.
    if (pv.isUndefined() || pv.isNull()) {
        u.progress.reset();
    } else if (!pv.isArray()) {
        if (error)
            *error = QStringLiteral("field progress is not a list");
        return std::nullopt;
    } else {
        QList<CharProg> list;
        for (const QJsonValue& ev : pv.toArray()) {
            const QJsonObject e = ev.toObject();
            // One foreign entry refuses the record instead of being skipped, so a later save
            // cannot quietly write back a shortened list.
            if (!ev.isObject() ||
                e.value(QStringLiteral("$type")).toString() != QLatin1String("CharProg")) {
                if (error)
                    *error =
                        QStringLiteral("progress holds something that is not a CharProg record");
                return std::nullopt;
            }
            CharProg p;
            p.kana = e.value(QStringLiteral("kana")).toString();
            if (!readInt(e, "exp", p.exp, error) || !readInt(e, "lessonSecs", p.lessonSecs, error))
                return std::nullopt;
            list << p;
        }
        u.progress = list;
    }
    return u;
}

// The name is escaped and the pattern anchored: for user.dat, user.dat.aB3xY9 matches, but
// userXdat.aB3xY9 and user.dat.aB3xY9z do not. Call it only while no write to this path is under
// way, since a live temporary has the same form of name.
int removeStaleTemporaries(const QString& path) {
    const QFileInfo record(path);
    const QRegularExpression temporary(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(record.fileName()) + QStringLiteral("\\.[A-Za-z0-9]{6}")));
    int removed = 0;
    const QFileInfoList entries =
        record.dir().entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    // Links are left alone, and a file that cannot be removed is simply not counted.
    for (const QFileInfo& e : entries)
        if (!e.isSymLink() && e.isFile() && temporary.match(e.fileName()).hasMatch() &&
            QFile::remove(e.filePath()))
            ++removed;
    return removed;
}

bool write(const QString& path, const Userdata& u, QString* error) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    f.write(serialize(u));
    // The result of write() needs no check of its own: QSaveFile remembers a failed write and
    // commit() then returns false, leaving the old file in place. Until commit() succeeds, the
    // path still holds the previous record.
    if (!f.commit()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}

} // namespace sseugi::UserdataFile
