#include "core/storage/atomic_file.h"

#include "base/log_categories.h"
#include "core/storage/file_error.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <utility>

#ifdef Q_OS_WIN
#include <QDir>

#include <algorithm>

#include <qt_windows.h>
#else
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zevrin {

namespace {

#ifdef Q_OS_WIN

QString lastErrorText()
{
    const DWORD code = GetLastError();
    wchar_t *buffer = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
    QString text =
        length > 0 ? QString::fromWCharArray(buffer, int(length)).trimmed() : QStringLiteral("error %1").arg(code);
    if (buffer)
        LocalFree(buffer);
    return text.isEmpty() ? QStringLiteral("error %1").arg(code) : text;
}

std::wstring nativePath(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

class WindowsFileSystemOps final : public FileSystemOps
{
public:
    QString writeAll(const QString &path, QByteArrayView bytes) override
    {
        const std::wstring native = nativePath(path);
        HANDLE file =
            CreateFileW(native.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return lastErrorText();
        const char *data = bytes.data();
        qsizetype left = bytes.size();
        while (left > 0) {
            const DWORD chunk = DWORD(std::min<qsizetype>(left, 1 << 30));
            DWORD written = 0;
            if (!WriteFile(file, data, chunk, &written, nullptr)) {
                QString reason = lastErrorText();
                CloseHandle(file);
                return reason;
            }
            data += written;
            left -= written;
        }
        if (!CloseHandle(file))
            return lastErrorText();
        return {};
    }

    QString syncFile(const QString &path) override
    {
        const std::wstring native = nativePath(path);
        HANDLE file = CreateFileW(native.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return lastErrorText();
        QString reason;
        if (!FlushFileBuffers(file))
            reason = lastErrorText();
        CloseHandle(file);
        return reason;
    }

    QString rename(const QString &from, const QString &to) override
    {
        // WRITE_THROUGH makes the call return only once the move is on disk, which is what the
        // folder flush achieves on POSIX.
        if (!MoveFileExW(nativePath(from).c_str(), nativePath(to).c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return lastErrorText();
        return {};
    }

    QString syncDirectory(const QString &) override { return {}; }
};

#else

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

class PosixFileSystemOps final : public FileSystemOps
{
public:
    std::unique_ptr<FileSink> create(const QString &path) override { return std::make_unique<PosixFileSink>(path); }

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
};

#endif

} // namespace

RenameOutcome renameWithoutReplacing(const QString &from, const QString &to)
{
#ifdef Q_OS_WIN
    if (MoveFileExW(nativePath(from).c_str(), nativePath(to).c_str(), MOVEFILE_WRITE_THROUGH))
        return RenameOutcome::renamed;
    const DWORD code = GetLastError();
    if (code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS)
        return RenameOutcome::targetExists;
    qCWarning(lcStorage) << "cannot rename:" << lastErrorText();
    return RenameOutcome::failed;
#else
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
#endif
}

FileSystemOps &FileSystemOps::real()
{
#ifdef Q_OS_WIN
    static WindowsFileSystemOps ops;
#else
    static PosixFileSystemOps ops;
#endif
    return ops;
}

namespace {

[[noreturn]] void failBeforeRename(const QString &tempPath, const QString &operation, const QString &reason)
{
    QFile::remove(tempPath);
    throw FileError(operation, tempPath, reason);
}

// What follows the writing of the temporary file: its flush, the rename and the folder's flush.
void putInPlace(const QString &tempPath, const QString &targetPath, FileSystemOps &ops)
{
    auto failBeforeRename = [&](const QString &operation, const QString &reason) {
        zevrin::failBeforeRename(tempPath, operation, reason);
    };
    if (QString reason = ops.syncFile(tempPath); !reason.isEmpty())
        failBeforeRename(QStringLiteral("Cannot flush"), reason);
    if (QString reason = ops.rename(tempPath, targetPath); !reason.isEmpty())
        failBeforeRename(QStringLiteral("Cannot rename"), reason);

    // The new content is in place now; without the folder flush a power loss could still bring
    // back the old file, so the caller learns that the write is not known to be durable.
    const QString folder = QFileInfo(targetPath).absolutePath();
    if (QString reason = ops.syncDirectory(folder); !reason.isEmpty())
        throw UnconfirmedWriteError(QStringLiteral("Cannot flush folder"), folder, reason);
}

// Gathers the pieces and writes them in one go when the file is finished.
class GatheringSink final : public FileSink
{
public:
    GatheringSink(FileSystemOps &ops, QString path) : m_ops(ops), m_path(std::move(path)) {}

    QString append(QByteArrayView bytes) override
    {
        m_bytes.append(bytes);
        return {};
    }
    QString overwrite(qint64 offset, QByteArrayView bytes) override
    {
        if (offset < 0 || offset + bytes.size() > m_bytes.size())
            return QStringLiteral("overwrite outside the file");
        std::memcpy(m_bytes.data() + offset, bytes.data(), size_t(bytes.size()));
        return {};
    }
    QString finish() override { return m_ops.writeAll(m_path, m_bytes); }

private:
    FileSystemOps &m_ops;
    QString m_path;
    QByteArray m_bytes;
};

} // namespace

std::unique_ptr<FileSink> FileSystemOps::create(const QString &path)
{
    return std::make_unique<GatheringSink>(*this, path);
}

void writeFileAtomically(const QString &tempPath, const QString &targetPath, QByteArrayView bytes, FileSystemOps &ops)
{
    if (QString reason = ops.writeAll(tempPath, bytes); !reason.isEmpty())
        failBeforeRename(tempPath, QStringLiteral("Cannot write"), reason);
    putInPlace(tempPath, targetPath, ops);
}

void writeFileAtomically(const QString &tempPath, const QString &targetPath,
                         const std::function<void(FileSink &sink)> &write, FileSystemOps &ops)
{
    {
        std::unique_ptr<FileSink> sink = ops.create(tempPath);
        try {
            write(*sink);
        } catch (...) {
            sink.reset(); // closes the file before it goes
            QFile::remove(tempPath);
            throw;
        }
        if (QString reason = sink->finish(); !reason.isEmpty()) {
            sink.reset();
            failBeforeRename(tempPath, QStringLiteral("Cannot write"), reason);
        }
    }
    putInPlace(tempPath, targetPath, ops);
}

} // namespace zevrin
