#pragma once

#include "core/storage/atomic_file.h"

#include <QString>

#include <memory>

namespace zevrin::test {

// The real file operations, except that the chosen step reports a failure (after doing nothing),
// the way a full disk or an I/O error would.
class FaultyFileSystemOps final : public FileSystemOps
{
public:
    enum class Step
    {
        none,
        write,    // a whole-file write, or the second piece of a file written in pieces
        writeTag, // the bytes written last over the start of a file written in pieces
        syncFile,
        rename,
        syncDirectory
    };

    static constexpr auto kReason = "Input/output error (injected)";

    // The real sink, failing at the chosen step.
    class FaultySink final : public FileSink
    {
    public:
        FaultySink(std::unique_ptr<FileSink> inner, Step failing) : m_inner(std::move(inner)), m_failing(failing) {}
        QString append(QByteArrayView bytes) override
        {
            if (m_failing == Step::write && ++m_appends == 2) {
                // Half the piece reaches the file, as on a disk that fills up.
                (void)m_inner->append(bytes.first(bytes.size() / 2));
                return QString::fromLatin1(kReason);
            }
            return m_inner->append(bytes);
        }
        QString overwrite(qint64 offset, QByteArrayView bytes) override
        {
            return m_failing == Step::writeTag ? QString::fromLatin1(kReason) : m_inner->overwrite(offset, bytes);
        }
        QString finish() override { return m_inner->finish(); }

    private:
        std::unique_ptr<FileSink> m_inner;
        Step m_failing;
        int m_appends = 0;
    };

    std::unique_ptr<FileSink> create(const QString &path) override
    {
        return std::make_unique<FaultySink>(real().create(path), m_failing);
    }

    explicit FaultyFileSystemOps(Step failing) : m_failing(failing) {}

    QString writeAll(const QString &path, QByteArrayView bytes) override
    {
        if (m_failing == Step::write) {
            // A failed write usually leaves a partial temporary file behind.
            (void)real().writeAll(path, bytes.first(bytes.size() / 2));
            return QString::fromLatin1(kReason);
        }
        return real().writeAll(path, bytes);
    }
    QString syncFile(const QString &path) override
    {
        return m_failing == Step::syncFile ? QString::fromLatin1(kReason) : real().syncFile(path);
    }
    QString rename(const QString &from, const QString &to) override
    {
        return m_failing == Step::rename ? QString::fromLatin1(kReason) : real().rename(from, to);
    }
    QString syncDirectory(const QString &dir) override
    {
        // The folder flush comes after the rename: the rename really happened.
        return m_failing == Step::syncDirectory ? QString::fromLatin1(kReason) : real().syncDirectory(dir);
    }

private:
    Step m_failing;
};

} // namespace zevrin::test
