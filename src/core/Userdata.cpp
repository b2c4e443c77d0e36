#include "core/Userdata.h"

#include "platform/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace sseugi::UserdataFile {

QByteArray serialize(const Userdata& u) {
    QJsonObject o;
    o.insert(QStringLiteral("$type"), QStringLiteral("Userdata"));
    o.insert(QStringLiteral("version"), u.version);
    o.insert(QStringLiteral("lessonIndex"), u.lessonIndex);
    o.insert(QStringLiteral("characterIndex"), u.characterIndex);
    o.insert(QStringLiteral("appPhase"), int(u.appPhase));
    o.insert(QStringLiteral("kanaSet"), int(u.kanaSet));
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
    // Sections added since the first version come after its fields, which keep their order.
    o.insert(QStringLiteral("recordVersion"), u.recordVersion);
    o.insert(QStringLiteral("settings"), LearnerSettingsFile::toJson(u.settings));
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

namespace {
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
    int phase = int(u.appPhase), ks = int(u.kanaSet);
    if (!readInt(o, "lessonIndex", u.lessonIndex, error) ||
        !readInt(o, "characterIndex", u.characterIndex, error) ||
        !readInt(o, "appPhase", phase, error) || !readInt(o, "kanaSet", ks, error) ||
        !readInt(o, "locIndex", u.locIndex, error))
        return std::nullopt;
    u.appPhase = AppPhase(phase);
    u.kanaSet = KanaSet(ks);
    // Written before the field existed: the first version.
    u.recordVersion = 1;
    if (!readInt(o, "recordVersion", u.recordVersion, error))
        return std::nullopt;
    if (u.recordVersion < 1) {
        if (error)
            *error =
                QStringLiteral("field recordVersion is %1, not a version").arg(u.recordVersion);
        return std::nullopt;
    }
    const QJsonValue sv = o.value(QStringLiteral("settings"));
    if (sv.isObject())
        u.settings = LearnerSettingsFile::fromJson(sv.toObject());
    else if (!sv.isUndefined())
        qCWarning(lcApp).noquote() << "settings: the section is not an object; defaults used";
    const QJsonValue pv = o.value(QStringLiteral("progress"));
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

namespace {
constexpr char TemporaryInfix[] = ".sseugi-unfinished-save-";

QString errnoText() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool fail(QString* error, const QString& what) {
    if (error)
        *error = what;
    return false;
}

bool writeAll(int fd, const QByteArray& bytes) {
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        left -= n;
    }
    return true;
}
} // namespace

QString temporaryPattern(const QString& path) {
    return QRegularExpression::escape(QFileInfo(path).fileName() + QLatin1String(TemporaryInfix)) +
           QStringLiteral("[0-9a-f]{16}");
}

// A file's modification time in nanoseconds, not following a link. QDateTime keeps milliseconds,
// and a save's temporary and the record written just before it often fall in the same one.
std::optional<std::int64_t> modifiedNs(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

int removeStaleTemporaries(const QString& path) {
    const QFileInfo record(path);
    // Without a record nothing shows that a temporary is stale: it may be the only copy.
    if (record.isSymLink() || !record.isFile())
        return 0;
    const std::optional<std::int64_t> recordTime = modifiedNs(path);
    if (!recordTime)
        return 0;
    const QRegularExpression temporary(QRegularExpression::anchoredPattern(temporaryPattern(path)));
    int removed = 0;
    const QFileInfoList entries =
        record.dir().entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& e : entries)
        if (!e.isSymLink() && e.isFile() && temporary.match(e.fileName()).hasMatch() &&
            modifiedNs(e.filePath()).value_or(*recordTime) < *recordTime &&
            QFile::remove(e.filePath()))
            ++removed;
    return removed;
}

bool write(const QString& path, const QByteArray& bytes, QString* error) {
    const QFileInfo target(path);
    const QString dir = target.absolutePath();
    QString temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temporary =
            QDir(dir).filePath(target.fileName() + QLatin1String(TemporaryInfix) +
                               QStringLiteral("%1").arg(QRandomGenerator::global()->generate64(),
                                                        16, 16, QLatin1Char('0')));
        fd = ::open(QFile::encodeName(temporary).constData(),
                    O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return fail(error, QStringLiteral("cannot create %1: %2").arg(temporary, errnoText()));
    }
    if (fd < 0)
        return fail(error, QStringLiteral("no free temporary name beside %1").arg(path));
    const QByteArray tmpName = QFile::encodeName(temporary);
    if (!writeAll(fd, bytes) || ::fdatasync(fd) != 0) {
        const QString why = errnoText();
        ::close(fd);
        ::unlink(tmpName.constData());
        return fail(error, QStringLiteral("cannot write %1: %2").arg(temporary, why));
    }
    if (::close(fd) != 0) {
        const QString why = errnoText();
        ::unlink(tmpName.constData());
        return fail(error, QStringLiteral("cannot write %1: %2").arg(temporary, why));
    }
    if (::rename(tmpName.constData(), QFile::encodeName(path).constData()) != 0) {
        const QString why = errnoText();
        ::unlink(tmpName.constData());
        return fail(error, QStringLiteral("cannot replace %1: %2").arg(path, why));
    }
    // The rename itself lives in the folder: sync it, so the new name survives a power cut too.
    const int dirFd =
        ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

bool write(const QString& path, const Userdata& u, QString* error) {
    return write(path, serialize(u), error);
}

} // namespace sseugi::UserdataFile
