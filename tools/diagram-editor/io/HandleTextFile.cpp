/*
 * Reads and writes whole files, with the string methods as thin UTF-8 layers over the byte
 * methods. The state of the path is checked before it is opened, and each failure passes its
 * reason through the shared fail helper. No state is kept between calls.
 */
#include "io/HandleTextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace sseugi::Prototype {

namespace {
// Returns false so that the writers can refuse in one statement; the readers ignore the result and
// return nullopt.
bool fail(QString* error, const QString& why) {
    if (error)
        *error = why;
    return false;
}
} // namespace

bool HandleTextFile::WriteBytes(const QByteArray& bytes, const QString& path, QString* error) {
    const QFileInfo info(path);
    // The link test must come first: exists() and isFile() follow links, so a link to a missing
    // target would look like a free name.
    if (info.isSymLink())
        return fail(
            error, QStringLiteral("%1 is a link; the tool does not write through links").arg(path));
    if (info.exists() && !info.isFile())
        return fail(error, QStringLiteral("%1 is not a regular file").arg(path));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(error, QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    // QSaveFile collects the bytes in a temporary file, and commit() puts it in place of the old
    // one. Without a successful commit the target keeps its former content.
    if (file.write(bytes) != bytes.size() || !file.commit())
        return fail(error, QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    return true;
}

bool HandleTextFile::WriteString(const QString& text, const QString& path, QString* error) {
    return WriteBytes((text + QLatin1Char('\n')).toUtf8(), path, error);
}

std::optional<QByteArray> HandleTextFile::ReadBytes(const QString& path, QString* error) {
    const QFileInfo info(path);
    if (!info.exists()) {
        fail(error, QStringLiteral("%1 does not exist").arg(path));
        return std::nullopt;
    }
    if (!info.isFile()) {
        fail(error, QStringLiteral("%1 is not a regular file").arg(path));
        return std::nullopt;
    }
    // An early refusal that avoids reading a file already known to be too large.
    if (info.size() > MaxReadBytes) {
        fail(error, QStringLiteral("%1 is larger than %2 bytes").arg(path).arg(MaxReadBytes));
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(error, QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    // Asks for one byte above the limit, so a file that has grown since the size check is noticed
    // and not silently cut off.
    QByteArray bytes = file.read(MaxReadBytes + 1);
    if (bytes.size() > MaxReadBytes) {
        fail(error, QStringLiteral("%1 is larger than %2 bytes").arg(path).arg(MaxReadBytes));
        return std::nullopt;
    }
    // read() returns an empty array on an error, which looks just like an empty file; only error()
    // tells them apart.
    if (file.error() != QFileDevice::NoError) {
        fail(error, QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    return bytes;
}

std::optional<QString> HandleTextFile::ReadString(const QString& path, QString* error) {
    const auto bytes = ReadBytes(path, error);
    if (!bytes)
        return std::nullopt;
    // fromUtf8 does not fail: invalid bytes become replacement characters.
    return QString::fromUtf8(*bytes);
}

} // namespace sseugi::Prototype
