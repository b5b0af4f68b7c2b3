#include "core/storage/atomic_file.h"

#include "base/log_categories.h"
#include "core/storage/file_error.h"

#include <QFile>
#include <QThreadPool>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

// The file system as POSIX offers it: descriptors, fsync of files and folders, renameat2.
namespace zevrin {

namespace {

int openRetrying(const QByteArray &path, int flags, mode_t mode = 0)
{
    int fd;
    do {
        fd = ::open(path.constData(), flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// fsync of an open descriptor; a folder on a file system that cannot flush folders reports
// EINVAL, which means there is nothing more to make durable.
QString syncDescriptor(int fd, bool isDirectory)
{
    int result;
    do {
        result = ::fsync(fd);
    } while (result < 0 && errno == EINTR);
    if (result < 0 && !(isDirectory && errno == EINVAL))
        return errnoText(errno);
    return {};
}

// Writes through one descriptor as the pieces come, and has the kernel start writing each stretch
// to the disk at once rather than when the file is flushed: the flush at the end then waits for
// little more than the last stretch, and the disk works while the rest of the file is made.
class PosixFileSink final : public FileSink
{
public:
    explicit PosixFileSink(const QString &path)
        : m_fd(openRetrying(QFile::encodeName(path), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600)),
          m_openError(m_fd < 0 ? errnoText(errno) : QString())
    {}
    ~PosixFileSink() override
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    PosixFileSink(const PosixFileSink &) = delete;
    PosixFileSink &operator=(const PosixFileSink &) = delete;

    QString append(QByteArrayView bytes) override
    {
        if (m_fd < 0)
            return m_openError;
        if (QString reason = writeAt(m_length, bytes); !reason.isEmpty())
            return reason;
        m_length += bytes.size();
#ifdef SYNC_FILE_RANGE_WRITE
        if (m_length - m_writeBackFrom >= kWriteBackStep) {
            // Only a hint to start: errors show at the flush, which waits for everything.
            (void)::sync_file_range(m_fd, m_writeBackFrom, m_length - m_writeBackFrom, SYNC_FILE_RANGE_WRITE);
            m_writeBackFrom = m_length;
        }
#endif
        return {};
    }

    QString overwrite(qint64 offset, QByteArrayView bytes) override
    {
        if (m_fd < 0)
            return m_openError;
        if (offset < 0 || offset + bytes.size() > m_length)
            return QStringLiteral("overwrite outside the file");
        return writeAt(offset, bytes);
    }

    QString finish() override
    {
        if (m_fd < 0)
            return m_openError;
        const int fd = std::exchange(m_fd, -1);
        // close() can report a deferred write error (NFS); EINTR here still closed the descriptor.
        if (::close(fd) < 0 && errno != EINTR)
            return errnoText(errno);
        return {};
    }

private:
    static constexpr qint64 kWriteBackStep = qint64(1) << 20;

    QString writeAt(qint64 offset, QByteArrayView bytes)
    {
        const char *data = bytes.data();
        qsizetype left = bytes.size();
        while (left > 0) {
            const ssize_t written = ::pwrite(m_fd, data, size_t(left), off_t(offset));
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                return errnoText(errno);
            }
            data += written;
            left -= written;
            offset += written;
        }
        return {};
    }

    int m_fd;
    QString m_openError;
    qint64 m_length = 0;
    qint64 m_writeBackFrom = 0;
};

// Holds the replaced file by an open descriptor, so its blocks are freed at the last close instead
// of inside the rename; a worker does that close once the new file is durable.
class HeldFile final : public ReplacedFile
{
public:
    explicit HeldFile(int fd) : m_fd(fd) {}
    ~HeldFile() override
    {
        QThreadPool::globalInstance()->start([fd = m_fd] {
            if (::close(fd) < 0 && errno != EINTR)
                qCWarning(lcStorage) << "cannot let go of a replaced file:" << errnoText(errno);
        });
    }
    HeldFile(const HeldFile &) = delete;
    HeldFile &operator=(const HeldFile &) = delete;

private:
    int m_fd;
};

class PosixFileSystemOps final : public FileSystemOps
{
public:
    std::unique_ptr<FileSink> create(const QString &path) override { return std::make_unique<PosixFileSink>(path); }

    std::unique_ptr<ReplacedFile> holdReplaced(const QString &path) override
    {
        // Small files free quickly; a thread hand-over would cost more than it saves.
        constexpr off_t kWorthHolding = off_t(1) << 20;
        const int fd = openRetrying(QFile::encodeName(path), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            return nullptr; // nothing to replace yet, or not ours to open: the rename decides
        struct stat info
        {
        };
        if (::fstat(fd, &info) < 0 || !S_ISREG(info.st_mode) || info.st_size < kWorthHolding) {
            ::close(fd);
            return nullptr;
        }
        return std::make_unique<HeldFile>(fd);
    }

    QString writeAll(const QString &path, QByteArrayView bytes) override
    {
        const int fd = openRetrying(QFile::encodeName(path), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0)
            return errnoText(errno);
        const char *data = bytes.data();
        qsizetype left = bytes.size();
        while (left > 0) {
            const ssize_t written = ::write(fd, data, size_t(left));
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                const int code = errno;
                ::close(fd);
                return errnoText(code);
            }
            data += written;
            left -= written;
        }
        // close() can report a deferred write error (NFS); EINTR here still closed the descriptor.
        if (::close(fd) < 0 && errno != EINTR)
            return errnoText(errno);
        return {};
    }

    QString syncFile(const QString &path) override
    {
        const int fd = openRetrying(QFile::encodeName(path), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return errnoText(errno);
        QString reason = syncDescriptor(fd, false);
        ::close(fd);
        return reason;
    }

    QString rename(const QString &from, const QString &to) override
    {
        if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) < 0)
            return errnoText(errno);
        return {};
    }

    QString syncDirectory(const QString &dir) override
    {
        const int fd = openRetrying(QFile::encodeName(dir), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return errnoText(errno);
        QString reason = syncDescriptor(fd, true);
        ::close(fd);
        return reason;
    }

    // One syncfs of the folder's file system writes every dirty file of it and flushes the disk
    // once, where a flush per file makes the disk wait for each. It reports a write-back error the
    // file system met that nobody was told of yet (Linux 5.8 and later), as fsync would.
    QString syncFiles(const QString &folder, const QStringList &paths) override
    {
        if (paths.isEmpty())
            return {};
        const int fd = openRetrying(QFile::encodeName(folder), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return errnoText(errno);
        int result;
        do {
            result = ::syncfs(fd);
        } while (result < 0 && errno == EINTR);
        const int code = errno;
        ::close(fd);
        if (result < 0)
            return errnoText(code);
        return {};
    }
};

} // namespace

RenameOutcome renameWithoutReplacing(const QString &from, const QString &to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return RenameOutcome::renamed;
    if (errno == EEXIST)
        return RenameOutcome::targetExists;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
        qCWarning(lcStorage) << "cannot rename:" << errnoText(errno);
        return RenameOutcome::failed;
    }
    // A file system without the flag: a hard link also refuses an existing name.
    if (::link(source.constData(), target.constData()) == 0) {
        ::unlink(source.constData());
        return RenameOutcome::renamed;
    }
    if (errno == EEXIST)
        return RenameOutcome::targetExists;
    qCWarning(lcStorage) << "cannot link:" << errnoText(errno);
    return RenameOutcome::failed;
}

FileSystemOps &FileSystemOps::real()
{
    static PosixFileSystemOps ops;
    return ops;
}

} // namespace zevrin
