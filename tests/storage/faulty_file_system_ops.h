#pragma once

#include "core/storage/atomic_file.h"

#include <QString>

namespace zevrin::test {

// The real file operations, except that the chosen step reports a failure (after doing nothing),
// the way a full disk or an I/O error would.
class FaultyFileSystemOps final : public FileSystemOps
{
public:
    enum class Step
    {
        none,
        write,
        syncFile,
        rename,
        syncDirectory
    };

    static constexpr auto kReason = "Input/output error (injected)";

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
