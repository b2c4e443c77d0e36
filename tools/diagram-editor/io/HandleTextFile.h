#pragma once

// Whole-file reads and writes for the tool. Writes are atomic (a crash leaves the old file or the
// new one, never half of either) and refuse to write through a link, which could point anywhere.
// A write goes to a temporary file beside the target, named ".<name>.saving-<pid>" by the writing
// process, then renamed over it; a kill can leave that file, and the next write into the folder
// removes what a process that is gone left there. Nothing else is ever removed: a name an author
// might choose ("a.json.backup") is never the tool's.
// Reads take only regular files of bounded size, so a name that points at a FIFO or a device
// cannot hang the tool or fill its memory.
#include <QByteArray>
#include <QString>
#include <optional>

namespace sseugi::Prototype {

class HandleTextFile {
public:
    static constexpr qint64 MaxReadBytes = 16 * 1024 * 1024;

    // Writes text and a line break. On failure: false and *error says why.
    static bool WriteString(const QString& text, const QString& path, QString* error = nullptr);
    static std::optional<QString> ReadString(const QString& path, QString* error = nullptr);

    static bool WriteBytes(const QByteArray& bytes, const QString& path, QString* error = nullptr);
    static std::optional<QByteArray> ReadBytes(const QString& path, QString* error = nullptr);

    // Removes the temporary files of writes into dir by processes that no longer run; returns
    // how many.
    static int RemoveInterruptedWrites(const QString& dir);
};

} // namespace sseugi::Prototype
