#include "core/storage/atomic_file.h"

#include "core/storage/file_error.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <utility>

namespace zevrin {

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
    // Let go of the old file only after the folder flush below, so freeing it slows neither.
    const std::unique_ptr<ReplacedFile> replaced = ops.holdReplaced(targetPath);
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

std::unique_ptr<ReplacedFile> FileSystemOps::holdReplaced(const QString &)
{
    return nullptr;
}

QString FileSystemOps::syncFiles(const QString &, const QStringList &paths)
{
    for (const QString &path : paths) {
        if (QString reason = syncFile(path); !reason.isEmpty())
            return path + QStringLiteral(": ") + reason;
    }
    return {};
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
