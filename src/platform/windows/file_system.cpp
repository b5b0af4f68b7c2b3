/*
 * Writes, flushes and moves files through the Win32 API for the storage code. Writing and flushing
 * are separate steps: writeAll() alone does not force the bytes to disk, so syncFile() has to come
 * between it and a rename that must not expose unflushed content. The operations of the class
 * return an empty string on success and the system's error text otherwise.
 */
#include "core/storage/atomic_file.h"

#include "base/log_categories.h"
#include "core/storage/file_error.h"

#include <QDir>

#include <algorithm>

#include <qt_windows.h>

// The file system as Windows offers it: handles, FlushFileBuffers, MoveFileEx with write-through.
namespace zevrin {

namespace {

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
    // An empty text would read as success to callers, so a blank system message becomes the
    // number, as in "error 5".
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
        // CREATE_ALWAYS empties an existing file at once, and a failure later on leaves it partly
        // written. Share mode 0 keeps others from opening it meanwhile.
        HANDLE file =
            CreateFileW(native.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return lastErrorText();
        const char *data = bytes.data();
        qsizetype left = bytes.size();
        while (left > 0) {
            // WriteFile takes a 32-bit length, so large content goes in pieces of at most 1 GiB: 3
            // GiB takes three full writes. The loop advances by `written`, not by `chunk`.
            const DWORD chunk = DWORD(std::min<qsizetype>(left, 1 << 30));
            DWORD written = 0;
            if (!WriteFile(file, data, chunk, &written, nullptr)) {
                // Taken before CloseHandle, which may change the thread's last error.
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
        // FlushFileBuffers needs a handle with write access; OPEN_EXISTING keeps the content and
        // fails if the file is missing.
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

} // namespace

RenameOutcome renameWithoutReplacing(const QString &from, const QString &to)
{
    // Without the replace flag the move itself fails on an existing target, so no separate check
    // can be outrun by another process.
    if (MoveFileExW(nativePath(from).c_str(), nativePath(to).c_str(), MOVEFILE_WRITE_THROUGH))
        return RenameOutcome::renamed;
    const DWORD code = GetLastError();
    if (code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS)
        return RenameOutcome::targetExists;
    qCWarning(lcStorage) << "cannot rename:" << lastErrorText();
    return RenameOutcome::failed;
}

FileSystemOps &FileSystemOps::real()
{
    static WindowsFileSystemOps ops;
    return ops;
}

} // namespace zevrin
