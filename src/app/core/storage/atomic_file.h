#pragma once

#include <QByteArrayView>
#include <QString>

namespace zevrin {

// The low-level steps of an atomic write, replaceable so tests can make any one of them fail.
class FileSystemOps
{
public:
    virtual ~FileSystemOps() = default;
    // Each returns an empty string on success, else the system's reason.
    [[nodiscard]] virtual QString writeAll(const QString &path, QByteArrayView bytes) = 0; // create/truncate, write
    [[nodiscard]] virtual QString syncFile(const QString &path) = 0;                       // fsync
    [[nodiscard]] virtual QString rename(const QString &from, const QString &to) = 0;      // atomic replace
    [[nodiscard]] virtual QString syncDirectory(const QString &dir) = 0;                   // fsync of the folder

    // The real POSIX (or Windows) implementation.
    static FileSystemOps &real();
};

// Writes `bytes` to `tempPath`, flushes it to stable storage, renames it over `targetPath` and
// flushes the folder, so `targetPath` holds either its old content or the new one, never a mix.
// Throws FileError; on failure the temporary file is removed where possible and `targetPath` is
// untouched. Only a failing folder flush after the rename throws UnconfirmedWriteError: then
// `targetPath` already holds the new content. Every file of the data folder is written through here.
void writeFileAtomically(const QString &tempPath, const QString &targetPath, QByteArrayView bytes,
                         FileSystemOps &ops = FileSystemOps::real());

} // namespace zevrin
