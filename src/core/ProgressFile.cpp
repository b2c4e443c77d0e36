/*
 * Puts the learner's record into a JSON envelope and takes one back only when it passes every
 * check. read loads the bytes under the size limit and passes them to parse, which works from the
 * outside in: JSON, envelope, format version, review count, record version, then the fields, the
 * letters' progress and the fit to the course. The first check to fail ends the parse with its
 * refusal; the record is set only after the last.
 */
#include "core/ProgressFile.h"

#include "core/CourseFit.h"
#include "platform/Paths.h"
#include "platform/SafeFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <cmath>

namespace sseugi::ProgressFile {

namespace {
// parse compares both strings exactly, so changing either makes files exported earlier read as
// another app's.
const QString EnvelopeType = QStringLiteral("SseugiProgress");
const QString AppName = QStringLiteral("Sseugi");

// The record's review log, as the record names it.
const QString ReviewLogField = QStringLiteral("reviews");

// Leaves record empty, so a refused result never carries data to import.
ReadResult refuse(Refusal r, const QString& detail) {
    ReadResult out;
    out.refusal = r;
    out.detail = detail;
    return out;
}
} // namespace

QByteArray serialize(const Userdata& u, const QDateTime& exported) {
    QJsonObject o;
    o.insert(QStringLiteral("$type"), EnvelopeType);
    o.insert(QStringLiteral("app"), AppName);
    o.insert(QStringLiteral("formatVersion"), FormatVersion);
    o.insert(QStringLiteral("appVersion"), Paths::appVersion());
    // Written in UTC, so the moment does not depend on the device's time zone; this format drops
    // the milliseconds.
    o.insert(QStringLiteral("exported"), exported.toUTC().toString(Qt::ISODate));
    // Stamped on a copy: the caller's record keeps its own versions, while the file carries the
    // current ones.
    Userdata stamped = u;
    stamped.version = Paths::appVersion();
    stamped.recordVersion = CurrentRecordVersion;
    // The record's own writer makes the bytes, which are parsed again so that the record nests as
    // an object and not as a quoted string.
    o.insert(QStringLiteral("record"),
             QJsonDocument::fromJson(UserdataFile::serialize(stamped)).object());
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

ReadResult read(const QString& path, const Course& course) {
    QString error;
    const std::optional<QByteArray> bytes = readRegularFile(path, MaxBytes, &error);
    // Too large is told from unreadable only by the wording of the reader's error, which must
    // start with "is " and contain "limit". If that wording changes, an oversized file is reported
    // as unreadable.
    if (!bytes)
        return refuse(error.startsWith(QLatin1String("is ")) &&
                              error.contains(QLatin1String("limit"))
                          ? Refusal::TooLarge
                          : Refusal::Unreadable,
                      path + QLatin1Char(' ') + error);
    return parse(*bytes, course);
}

ReadResult parse(const QByteArray& bytes, const Course& course) {
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &pe);
    if (pe.error != QJsonParseError::NoError)
        return refuse(Refusal::Damaged, QStringLiteral("not JSON: ") + pe.errorString());
    if (!doc.isObject())
        return refuse(Refusal::Damaged, QStringLiteral("not a JSON object"));
    const QJsonObject o = doc.object();
    if (o.value(QStringLiteral("$type")).toString() != EnvelopeType ||
        o.value(QStringLiteral("app")).toString() != AppName)
        return refuse(Refusal::OtherApp, QStringLiteral("not a progress file of this app"));
    const QJsonValue format = o.value(QStringLiteral("formatVersion"));
    // The default of -1 stands for a missing or non-numeric version. 0 and 1.5 are out of range,
    // while 2 passes here and is refused as newer below.
    const double fv = format.toDouble(-1);
    if (!format.isDouble() || fv < 1 || fv != std::trunc(fv))
        return refuse(Refusal::OutOfRange, QStringLiteral("formatVersion is not a version"));
    if (fv > FormatVersion)
        return refuse(
            Refusal::Newer,
            QStringLiteral("format version %1 is newer than %2").arg(fv).arg(FormatVersion));
    const QJsonValue rv = o.value(QStringLiteral("record"));
    if (!rv.isObject())
        return refuse(Refusal::Damaged, QStringLiteral("no record in the file"));
    const QJsonObject record = rv.toObject();

    // Counted in the raw JSON, before the record is read, so that the refusal can name the number.
    // A log that is not an array counts as 0 here and is left to the checks below.
    qsizetype reviews = 0;
    const QJsonValue log = record.value(ReviewLogField);
    if (log.isArray())
        reviews = log.toArray().size();
    if (reviews > MaxReviews) {
        ReadResult r =
            refuse(Refusal::TooManyReviews,
                   QStringLiteral("%1 reviews, more than %2").arg(reviews).arg(MaxReviews));
        r.reviews = reviews;
        return r;
    }
    // Tested before the record is read, so that a record from a later version is refused as newer
    // and not for a field this version does not know.
    const QJsonValue recordVersion = record.value(QStringLiteral("recordVersion"));
    if (recordVersion.isDouble() && recordVersion.toDouble() > CurrentRecordVersion)
        return refuse(Refusal::Newer, QStringLiteral("record version %1 is newer than %2")
                                          .arg(recordVersion.toDouble())
                                          .arg(CurrentRecordVersion));

    QString error;
    std::optional<Userdata> u =
        UserdataFile::deserialize(QJsonDocument(record).toJson(QJsonDocument::Compact), &error);
    if (!u)
        return refuse(Refusal::OutOfRange, error);

    // The reader resets a field it cannot take (a setting of the wrong kind, say) and goes on; an
    // import takes the file only as it stands, so every field must read back as it was written.
    const QJsonObject again = QJsonDocument::fromJson(UserdataFile::serialize(*u)).object();
    // Walks the file's own keys, so a field the file lacks is not noticed here. Values are
    // compared by type and content: "5" does not match 5, and an array must match element by
    // element.
    for (auto it = record.begin(); it != record.end(); ++it) {
        // The app version may differ from what is written back without the file being refused.
        if (it.key() == QLatin1String("version"))
            continue;
        if (!again.contains(it.key()))
            return refuse(Refusal::OutOfRange, QStringLiteral("unknown field %1").arg(it.key()));
        if (again.value(it.key()) != it.value())
            return refuse(Refusal::OutOfRange,
                          QStringLiteral("field %1 holds what a record cannot").arg(it.key()));
    }
    if (u->progress) {
        QSet<QString> seen;
        for (const CharProg& p : *u->progress) {
            // A second entry for the same letter is refused even when both hold the same figures.
            if (p.kana.isEmpty() || seen.contains(p.kana))
                return refuse(Refusal::OutOfRange,
                              QStringLiteral("progress names a letter twice or not at all"));
            if (p.exp < 0 || p.lessonSecs < 0)
                return refuse(Refusal::OutOfRange,
                              QStringLiteral("progress of %1 is negative").arg(p.kana));
            seen.insert(p.kana);
        }
    }
    // A place or language this course does not have: the store would move it; an import refuses.
    Userdata fitted = *u;
    // The fitting changes only the copy, which is then dropped: its answer alone counts, and the
    // record returned is the one read from the file.
    if (fitToCourse(fitted, course))
        return refuse(Refusal::OutOfRange,
                      QStringLiteral("a position or the language is not in this course"));

    ReadResult ok;
    ok.record = std::move(u);
    ok.reviews = reviews;
    // A missing or unreadable date gives an invalid QDateTime and does not refuse the file.
    ok.exported =
        QDateTime::fromString(o.value(QStringLiteral("exported")).toString(), Qt::ISODate);
    return ok;
}

QString refusalTag(Refusal r) {
    // There is no default case, so a compiler that checks enum switches can point out a new
    // refusal without a tag.
    switch (r) {
    case Refusal::None:
        return {};
    case Refusal::Unreadable:
        return QStringLiteral("IMPORT_ERR_UNREADABLE");
    case Refusal::TooLarge:
        return QStringLiteral("IMPORT_ERR_TOO_LARGE");
    case Refusal::Damaged:
        return QStringLiteral("IMPORT_ERR_DAMAGED");
    case Refusal::OtherApp:
        return QStringLiteral("IMPORT_ERR_OTHER_APP");
    case Refusal::Newer:
        return QStringLiteral("IMPORT_ERR_NEWER");
    case Refusal::OutOfRange:
        return QStringLiteral("IMPORT_ERR_OUT_OF_RANGE");
    case Refusal::TooManyReviews:
        return QStringLiteral("IMPORT_ERR_TOO_MANY");
    }
    return {};
}

} // namespace sseugi::ProgressFile
