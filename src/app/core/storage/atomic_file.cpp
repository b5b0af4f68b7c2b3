#include "core/storage/atomic_file.h"

#include "core/storage/file_error.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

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

class PosixFileSystemOps final : public FileSystemOps
{
public:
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

Q_LOGGING_CATEGORY(lcAtomicFile, "zevrin.storage")

} // namespace

RenameOutcome renameWithoutReplacing(const QString &from, const QString &to)
{
#ifdef Q_OS_WIN
    if (MoveFileExW(nativePath(from).c_str(), nativePath(to).c_str(), MOVEFILE_WRITE_THROUGH))
        return RenameOutcome::renamed;
    const DWORD code = GetLastError();
    if (code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS)
        return RenameOutcome::targetExists;
    qCWarning(lcAtomicFile) << "cannot rename:" << lastErrorText();
    return RenameOutcome::failed;
#else
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return RenameOutcome::renamed;
    if (errno == EEXIST)
        return RenameOutcome::targetExists;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
        qCWarning(lcAtomicFile) << "cannot rename:" << errnoText(errno);
        return RenameOutcome::failed;
    }
    // A file system without the flag: a hard link also refuses an existing name.
    if (::link(source.constData(), target.constData()) == 0) {
        ::unlink(source.constData());
        return RenameOutcome::renamed;
    }
    if (errno == EEXIST)
        return RenameOutcome::targetExists;
    qCWarning(lcAtomicFile) << "cannot link:" << errnoText(errno);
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

void writeFileAtomically(const QString &tempPath, const QString &targetPath, QByteArrayView bytes, FileSystemOps &ops)
{
    auto failBeforeRename = [&](const QString &operation, const QString &reason) {
        QFile::remove(tempPath);
        throw FileError(operation, tempPath, reason);
    };

    if (QString reason = ops.writeAll(tempPath, bytes); !reason.isEmpty())
        failBeforeRename(QStringLiteral("Cannot write"), reason);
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

} // namespace zevrin
