/*
 * Reads and writes whole files through static functions that keep no state between calls.
 * WriteString and ReadString only convert text and leave the file work to WriteBytes and
 * ReadBytes. A write checks the target, clears leftovers of dead processes from the folder, fills
 * a temporary file and renames it into place; on systems other than Unix, QSaveFile does the last
 * two steps. Failures are described through fail, which puts the reason in the caller's optional
 * error string.
 */
#include "io/HandleTextFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace sseugi::Prototype {

namespace {
// Returns false so that a bool function can end with "return fail(...)". The readers call it for
// the message alone and then return nullopt.
bool fail(QString* error, const QString& why) {
    if (error)
        *error = why;
    return false;
}
} // namespace

namespace {
// WriteBytes builds names with this tag and writerOf takes them apart, so the two must agree on
// the format.
const QString SavingTag = QStringLiteral(".saving-");

// ".<name>.saving-<pid>" for a temporary file of this tool, else nullopt.
std::optional<qint64> writerOf(const QString& fileName) {
    // The last tag counts, so a target whose own name holds the tag still parses:
    // ".a.saving-5.saving-77" gives 77. A position of 1 or less means no tag or an empty name
    // before it.
    const qsizetype tag = fileName.lastIndexOf(SavingTag);
    if (!fileName.startsWith(QLatin1Char('.')) || tag <= 1)
        return std::nullopt;
    const QString digits = fileName.mid(tag + SavingTag.size());
    bool ok = false;
    const qint64 pid = digits.toLongLong(&ok);
    // Turning the number back into text refuses spellings this tool does not write, such as "007"
    // or "+7". Zero and negative values must not get through, since kill would take them as
    // process groups.
    if (!ok || pid <= 0 || QString::number(pid) != digits)
        return std::nullopt;
    return pid;
}

// Signal 0 delivers nothing and only asks whether the process exists. A refusal for lack of
// permission means that it does, so only ESRCH counts as gone. Where this cannot be asked, the
// answer is false and the file stays.
bool processIsGone(qint64 pid) {
#ifdef Q_OS_UNIX
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
#else
    Q_UNUSED(pid);
    return false;
#endif
}
} // namespace

int HandleTextFile::RemoveInterruptedWrites(const QString& dir) {
    int removed = 0;
    // The names start with a dot, so the listing needs the Hidden filter. The wildcard is a first
    // sieve; writerOf decides.
    const QFileInfoList entries =
        QDir(dir).entryInfoList({QStringLiteral(".*") + SavingTag + QLatin1Char('*')},
                                QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& e : entries) {
        const auto pid = writerOf(e.fileName());
        if (pid && *pid != QCoreApplication::applicationPid() && !e.isSymLink() && e.isFile() &&
            processIsGone(*pid) && QFile::remove(e.filePath()))
            ++removed;
    }
    return removed;
}

bool HandleTextFile::WriteBytes(const QByteArray& bytes, const QString& path, QString* error) {
    const QFileInfo info(path);
    // Links are tested first because exists() follows them and would report a dangling link as no
    // file at all.
    if (info.isSymLink())
        return fail(
            error, QStringLiteral("%1 is a link; the tool does not write through links").arg(path));
    if (info.exists() && !info.isFile())
        return fail(error, QStringLiteral("%1 is not a regular file").arg(path));
    RemoveInterruptedWrites(info.absolutePath());
#ifdef Q_OS_UNIX
    // A temporary file of the tool's own name, not QSaveFile's: a kill between its creation and
    // its rename leaves it, and only a name no author would choose can be cleaned up safely.
    const QString temp = QDir(info.absolutePath())
                             .filePath(QLatin1Char('.') + info.fileName() + SavingTag +
                                       QString::number(QCoreApplication::applicationPid()));
    const QByteArray tempName = QFile::encodeName(temp);
    auto systemFail = [&](const char* what) {
        // The reason is taken from errno before unlink, which may change it.
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        ::unlink(tempName.constData());
        return fail(
            error,
            QStringLiteral("cannot write %1: %2: %3").arg(path, QString::fromLatin1(what), why));
    };
    // O_TRUNC lets a leftover file under the same name be reused, and O_NOFOLLOW makes the call
    // fail if a link stands there.
    const int fd = ::open(tempName.constData(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0)
        return systemFail("cannot create its temporary file");
    qsizetype written = 0;
    // write may take fewer bytes than offered: of 10 bytes it may take 6, and the next round
    // offers the other 4. An interrupted call is repeated.
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ::close(fd);
            return systemFail("write");
        }
        written += n;
    }
    // The data must be on disk before the rename; otherwise a power cut could leave the new name
    // on a file without its contents.
    if (::fsync(fd) != 0) {
        ::close(fd);
        return systemFail("fsync");
    }
    // close can still report a write error, so it is checked while the old file is in place.
    if (::close(fd) != 0)
        return systemFail("close");
    if (::rename(tempName.constData(), QFile::encodeName(path).constData()) != 0)
        return systemFail("rename");
    // The rename itself lasts once the folder is on disk.
    const int dirFd = ::open(QFile::encodeName(info.absolutePath()).constData(),
                             O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A failure to sync the folder is not reported, because the new contents are already in place
    // under the target's name.
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
#else
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(error, QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    if (file.write(bytes) != bytes.size() || !file.commit())
        return fail(error, QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    return true;
#endif
}

// A line break is added even when the text already ends in one, so "a\n" is stored with two.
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
    if (info.size() > MaxReadBytes) {
        fail(error, QStringLiteral("%1 is larger than %2 bytes").arg(path).arg(MaxReadBytes));
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(error, QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    // One byte more than the limit is requested, which catches a file that grew after its size was
    // checked or that reports too small a size.
    QByteArray bytes = file.read(MaxReadBytes + 1);
    if (bytes.size() > MaxReadBytes) {
        fail(error, QStringLiteral("%1 is larger than %2 bytes").arg(path).arg(MaxReadBytes));
        return std::nullopt;
    }
    // read returns just the bytes it got, so an error partway shows only here.
    if (file.error() != QFileDevice::NoError) {
        fail(error, QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    return bytes;
}

// Bytes that are not valid UTF-8 become replacement characters and do not make the read fail.
std::optional<QString> HandleTextFile::ReadString(const QString& path, QString* error) {
    const auto bytes = ReadBytes(path, error);
    if (!bytes)
        return std::nullopt;
    return QString::fromUtf8(*bytes);
}

} // namespace sseugi::Prototype
