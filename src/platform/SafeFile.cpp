/*
 * Reads whole files up to a size limit and opens files for writing, accepting nothing but regular
 * files. readRegularFile sends resource paths to the Qt reader and other paths to readLocal, which
 * on Unix checks the name's status, opens it and then checks that the descriptor leads to the same
 * file. The two public open functions share openRegularFile and differ in its append flag, while
 * writeTargetProblem checks the name without opening it. Failures come back as a phrase in the
 * optional error string, built from the same small helpers.
 */
#include "platform/SafeFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <limits>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace sseugi {

namespace {

std::optional<QByteArray> refuse(QString* error, const QString& why) {
    if (error)
        *error = why;
    return std::nullopt;
}

// A negative size means that the real size is unknown: the readers pass -1 when the read itself
// ran past the limit, and the phrase then names the limit alone.
QString tooLarge(qint64 size, qint64 maxBytes) {
    return size < 0 ? QStringLiteral("is larger than the limit of %1 bytes").arg(maxBytes)
                    : QStringLiteral("is %1 bytes, more than the limit of %2 bytes")
                          .arg(size)
                          .arg(maxBytes);
}

// At most maxBytes + 1, so that a file that grew past its status can still be told apart.
qint64 readBound(qint64 maxBytes) {
    // At the largest qint64 adding 1 would overflow a signed integer, so there the limit itself is
    // the bound.
    return maxBytes < std::numeric_limits<qint64>::max() ? maxBytes + 1 : maxBytes;
}

// Through Qt alone: for resources, which live in memory and cannot be devices or FIFOs but can
// still be large, and for platforms without file status of their own.
std::optional<QByteArray> readWithQt(const QString& path, qint64 maxBytes, QString* error) {
    const QFileInfo info(path);
    if (!info.exists())
        return refuse(error, QStringLiteral("does not exist"));
    if (!info.isFile())
        return refuse(error, info.isDir() ? QStringLiteral("is a directory, not a regular file")
                                          : QStringLiteral("is not a regular file"));
    if (info.size() > maxBytes)
        return refuse(error, tooLarge(info.size(), maxBytes));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return refuse(error, QStringLiteral("cannot be read: ") + f.errorString());
    QByteArray bytes = f.read(readBound(maxBytes));
    // With a limit of 10 up to 11 bytes are read; holding 11 proves that the file is too large
    // without reading the rest.
    if (bytes.size() > maxBytes)
        return refuse(error, tooLarge(-1, maxBytes));
    return bytes;
}

#ifdef Q_OS_UNIX
QString notRegular(mode_t mode) {
    if (S_ISDIR(mode))
        return QStringLiteral("is a directory, not a regular file");
    if (S_ISFIFO(mode))
        return QStringLiteral("is a FIFO, not a regular file");
    if (S_ISSOCK(mode))
        return QStringLiteral("is a socket, not a regular file");
    if (S_ISCHR(mode))
        return QStringLiteral("is a character device, not a regular file");
    if (S_ISBLK(mode))
        return QStringLiteral("is a block device, not a regular file");
    return QStringLiteral("is not a regular file");
}

// err is passed in as a value so that no later call can change errno before the text is made. A
// missing file gets the same phrase from whichever call found it, without the prefix.
QString systemError(const char* what, int err) {
    if (err == ENOENT)
        return QStringLiteral("does not exist");
    return QString::fromLatin1(what) + QString::fromLocal8Bit(std::strerror(err));
}

std::optional<QByteArray> readLocal(const QString& path, qint64 maxBytes, QString* error) {
    const QByteArray name = QFile::encodeName(path);
    struct stat before {};
    if (::stat(name.constData(), &before) != 0)
        return refuse(error, systemError("cannot be read: ", errno));
    if (!S_ISREG(before.st_mode))
        return refuse(error, notRegular(before.st_mode));
    if (qint64(before.st_size) > maxBytes)
        return refuse(error, tooLarge(qint64(before.st_size), maxBytes));

    // The name may have been pointed elsewhere since the check: O_NONBLOCK keeps the open of a
    // FIFO swapped in meanwhile from waiting for a writer, and the descriptor's own status must
    // still be the regular file that was checked.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return refuse(error, systemError("cannot be opened: ", errno));
    // Closes the descriptor on each return below, including those in the middle of the read loop.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat opened {};
    if (::fstat(fd, &opened) != 0)
        return refuse(error, systemError("cannot be read: ", errno));
    // Device and inode together identify a file, so even another regular file put under the name
    // since the first check is refused.
    if (!S_ISREG(opened.st_mode) || opened.st_dev != before.st_dev ||
        opened.st_ino != before.st_ino)
        return refuse(error, QStringLiteral("changed while it was being opened"));

    const qint64 bound = readBound(maxBytes);
    // The one byte beyond the status size leaves room for the read that returns 0 at the end of
    // the file: 10000 bytes get a buffer of 10001, which need not grow. A small file gets 4096, or
    // the bound if that is less.
    QByteArray bytes;
    // Start from the size the status gave and grow only as far as the bound, for files whose
    // status understates them.
    bytes.resize(qsizetype(std::min<qint64>(bound, std::max<qint64>(opened.st_size + 1, 4096))));
    qint64 total = 0;
    while (total < bound) {
        // total is below the bound here, so doubling, even when capped, always adds room. A full
        // buffer would ask read for 0 bytes, and the 0 it returned would pass for the end of the
        // file.
        if (total == bytes.size())
            bytes.resize(qsizetype(std::min<qint64>(bound, total * 2)));
        const ssize_t n = ::read(fd, bytes.data() + total, size_t(bytes.size() - total));
        if (n < 0) {
            // A signal interrupted the call before any data came, so the same read is tried again.
            if (errno == EINTR)
                continue;
            return refuse(error, systemError("cannot be read: ", errno));
        }
        if (n == 0)
            break;
        total += n;
    }
    if (total > maxBytes)
        return refuse(error, tooLarge(-1, maxBytes));
    bytes.resize(qsizetype(total));
    return bytes;
}
#else
std::optional<QByteArray> readLocal(const QString& path, qint64 maxBytes, QString* error) {
    return readWithQt(path, maxBytes, error);
}
#endif

} // namespace

namespace {
bool openRegularFile(QFile& file, const QString& path, bool append, QString* error) {
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (path.isEmpty())
        return fail(QStringLiteral("has no file name"));
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    struct stat before {};
    // A name with nothing behind it passes, since the open below creates the file; any other
    // status error is final.
    if (::stat(name.constData(), &before) == 0) {
        if (!S_ISREG(before.st_mode))
            return fail(notRegular(before.st_mode));
    } else if (errno != ENOENT) {
        return fail(systemError("cannot be opened: ", errno));
    }
    // Truncated only once the descriptor is known to be a regular file.
    const int fd = ::open(
        name.constData(),
        O_WRONLY | (append ? O_APPEND : 0) | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    if (fd < 0)
        return fail(systemError("cannot be opened: ", errno));
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        const QString why = S_ISREG(opened.st_mode) ? systemError("cannot be opened: ", errno)
                                                    : notRegular(opened.st_mode);
        ::close(fd);
        return fail(why);
    }
    // Writes to a regular file never would block; the flag was only for the open.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // Emptying through the descriptor makes sure that the file whose status was just checked is
    // the one that loses its content.
    if (!append && ::ftruncate(fd, 0) != 0) {
        // The text is made before close, which may overwrite errno.
        const QString why = systemError("cannot be emptied: ", errno);
        ::close(fd);
        return fail(why);
    }
    const QIODevice::OpenMode mode =
        append ? QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text : QIODevice::WriteOnly;
    // Once this succeeds the QFile owns the descriptor and closes it; until then it belongs to
    // this function, which closes it on failure.
    if (!file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(QStringLiteral("cannot be opened: ") + file.errorString());
    }
    return true;
#else
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return fail(info.isDir() ? QStringLiteral("is a directory, not a regular file")
                                 : QStringLiteral("is not a regular file"));
    file.setFileName(path);
    if (!file.open(append ? QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text
                          : QIODevice::WriteOnly))
        return fail(QStringLiteral("cannot be opened: ") + file.errorString());
    return true;
#endif
}
} // namespace

bool openRegularFileForAppend(QFile& file, const QString& path, QString* error) {
    return openRegularFile(file, path, true, error);
}

bool openRegularFileForWrite(QFile& file, const QString& path, QString* error) {
    return openRegularFile(file, path, false, error);
}

// The answer holds only for the moment of the call, so the open functions make their own checks
// again. On Unix a missing parent folder also gives ENOENT and passes here; it shows up when the
// file is opened.
QString writeTargetProblem(const QString& path) {
    if (path.isEmpty())
        return QStringLiteral("has no file name");
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0)
        return S_ISREG(st.st_mode) ? QString() : notRegular(st.st_mode);
    return errno == ENOENT ? QString() : systemError("cannot be opened: ", errno);
#else
    const QFileInfo info(path);
    return !info.exists() || info.isFile() ? QString() : QStringLiteral("is not a regular file");
#endif
}

std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxBytes, QString* error) {
    // A negative limit counts as 0, which lets only an empty file through.
    maxBytes = std::max<qint64>(maxBytes, 0);
    if (path.isEmpty())
        return refuse(error, QStringLiteral("has no file name"));
    // QFile knows resources by a leading colon, so "qrc:/a.txt" loses its first three characters
    // and becomes ":/a.txt".
    if (path.startsWith(QLatin1Char(':')) || path.startsWith(QLatin1String("qrc:")))
        return readWithQt(path.startsWith(QLatin1String("qrc:")) ? path.mid(3) : path, maxBytes,
                          error);
    return readLocal(path, maxBytes, error);
}

} // namespace sseugi
