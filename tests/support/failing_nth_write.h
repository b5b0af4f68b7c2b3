#pragma once

#include "core/storage/atomic_file.h"

#include <QString>

#include <functional>

namespace zevrin::testing {

// The real file operations, except that the n-th file write fails like a full disk (half the
// bytes reach the disk first). `beforeWrite`, when set, runs at every write: a test can look at
// the screen while a flow writes.
class FailingNthWrite final : public FileSystemOps
{
public:
    explicit FailingNthWrite(int failing) : m_failing(failing) {}

    QString writeAll(const QString &path, QByteArrayView bytes) override
    {
        if (beforeWrite)
            beforeWrite();
        if (++m_writes == m_failing) {
            (void)real().writeAll(path, bytes.first(bytes.size() / 2));
            return QStringLiteral("No space left on device (injected)");
        }
        return real().writeAll(path, bytes);
    }
    QString syncFile(const QString &path) override { return real().syncFile(path); }
    QString rename(const QString &from, const QString &to) override { return real().rename(from, to); }
    QString syncDirectory(const QString &dir) override { return real().syncDirectory(dir); }

    std::function<void()> beforeWrite;

private:
    int m_failing;
    int m_writes = 0;
};

} // namespace zevrin::testing
