#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <optional>

namespace sseugi {

// Reads a whole file, but only a regular file (after following links) of at most maxBytes bytes.
// A FIFO, a socket, a directory or a device is refused from its file status, before anything is
// opened, so a name that points at /dev/zero or at a FIFO nobody writes to neither hangs nor
// fills memory; a file that turns out larger than the limit is refused after reading at most
// maxBytes + 1 bytes. Paths into the Qt resources (":/...") are read as resources.
// On failure: nullopt, and *error (when given) says why in a phrase meant to follow the file's
// name ("is a FIFO, not a regular file", "is 5000000 bytes, more than the limit of 4194304").
std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxBytes, QString* error);

// Opens file for appending at path, but only a regular file (after following links) or a name
// with nothing behind it yet, which is then created. A FIFO, a socket, a directory or a device
// is refused from its file status before anything is opened; the open itself does not wait (a
// FIFO put in the name's place meanwhile is refused, not waited on) and the descriptor's own
// status must be a regular file. On failure: false, file is not open, and *error (when given)
// says why in a phrase meant to follow the file's name.
bool openRegularFileForAppend(QFile& file, const QString& path, QString* error);
// The same, but what the file held is dropped: for a file written whole, such as a picture.
bool openRegularFileForWrite(QFile& file, const QString& path, QString* error);
// Why nothing should be written at path ("is a FIFO, not a regular file"), or empty when path is
// a regular file (after links) or names nothing yet: for refusing a target before the work.
QString writeTargetProblem(const QString& path);

} // namespace sseugi
