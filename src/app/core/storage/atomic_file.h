#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace zevrin {

// A new file written in pieces as they are made. Each call returns an empty string on success,
// else the system's reason; after a failure the file is abandoned.
class FileSink
{
public:
    virtual ~FileSink() = default;
    // Adds `bytes` at the end of what was written.
    [[nodiscard]] virtual QString append(QByteArrayView bytes) = 0;
    // Writes `bytes` over earlier bytes, starting `offset` bytes into the file; the range lies
    // within what was appended.
    [[nodiscard]] virtual QString overwrite(qint64 offset, QByteArrayView bytes) = 0;
    // Everything is written and the file is closed (not yet flushed to stable storage).
    [[nodiscard]] virtual QString finish() = 0;
};

// A file about to be replaced, kept alive until this is destroyed; see FileSystemOps::holdReplaced.
class ReplacedFile
{
public:
    virtual ~ReplacedFile() = default;
};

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
    // Makes every file of `paths`, all in `folder`, durable at once: files written one after the
    // other are flushed together rather than each as it is finished, so the disk does not wait on
    // each in turn. Unless replaced, syncFile() on each.
    [[nodiscard]] virtual QString syncFiles(const QString &folder, const QStringList &paths);
    // Creates (or truncates) `path` to be written in pieces. Unless replaced, the pieces are
    // gathered in memory and written with writeAll() by finish(), so a replaced writeAll() sees
    // every file.
    [[nodiscard]] virtual std::unique_ptr<FileSink> create(const QString &path);
    // Called before `path` is renamed over. Freeing the blocks of the file that loses its last
    // name can be slow (tens of milliseconds for a large vault); a system that can defer it holds
    // the old file here and lets it go after the write is durable. Null when there is nothing to hold.
    [[nodiscard]] virtual std::unique_ptr<ReplacedFile> holdReplaced(const QString &path);

    // The real POSIX (or Windows) implementation.
    static FileSystemOps &real();
};

enum class RenameOutcome
{
    renamed,
    targetExists,
    failed
};

// Moves `from` to `to` in one step unless `to` exists; never replaces anything, also when another
// program creates `to` at the same moment.
[[nodiscard]] RenameOutcome renameWithoutReplacing(const QString &from, const QString &to);

// Writes `bytes` to `tempPath`, flushes it to stable storage, renames it over `targetPath` and
// flushes the folder, so `targetPath` holds either its old content or the new one, never a mix.
// Throws FileError; on failure the temporary file is removed where possible and `targetPath` is
// untouched. Only a failing folder flush after the rename throws UnconfirmedWriteError: then
// `targetPath` already holds the new content. Every file of the data folder is written through here.
void writeFileAtomically(const QString &tempPath, const QString &targetPath, QByteArrayView bytes,
                         FileSystemOps &ops = FileSystemOps::real());

// The same for a file whose bytes are made while it is written: `write` puts them into the sink
// of the temporary file and throws (FileError for a failing sink) when it cannot go on; the
// temporary file is then removed and the exception passes on.
void writeFileAtomically(const QString &tempPath, const QString &targetPath,
                         const std::function<void(FileSink &sink)> &write, FileSystemOps &ops = FileSystemOps::real());

} // namespace zevrin
