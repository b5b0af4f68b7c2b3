// Saves an ever-changing vault in a loop until it is killed. After each save returns, the number
// of that save goes into the acknowledgement file (replaced by rename, so a kill never leaves half
// a number).
//
// It tells the test where it is, so the kill moments follow its progress rather than the clock:
// before each save it prints "saving <n>", and when asked it halts at one step of one save, prints
// "halted", and waits (reading its standard input) for the test to kill it there.
//
// Usage: crash_writer <vault file> <acknowledgement file> [<save number> <step>]
// Steps: write (half the file written: for the vault file, written in pieces, half its first
// piece after the head), tag (every piece written, the tag's place still empty), flush, rename,
// folder (the folder flush), ack (the save returned, its acknowledgement not yet written).
#include "core/crypto/crypto_service.h"
#include "core/storage/atomic_file.h"
#include "core/storage/vault_store.h"
#include "crash_test_support.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <exception>
#include <memory>

using namespace zevrin;

namespace {

void acknowledge(const QString &path, int state)
{
    const QString temp = path + QStringLiteral(".tmp");
    QFile file(temp);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(QByteArray::number(state)) < 0)
        throw std::runtime_error("cannot write the acknowledgement");
    file.close();
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(path).constData()) != 0)
        throw std::runtime_error("cannot rename the acknowledgement");
}

void say(const char *line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

// Waits for the kill; the test never writes to our input, so this returns only if it went away.
[[noreturn]] void haltForKill()
{
    say("halted");
    while (std::getchar() != EOF) {
    }
    std::fprintf(stderr, "crash_writer: halted but never killed\n");
    std::exit(4);
}

// The real file operations, with a halt before the chosen step of the chosen save.
class HaltingFileSystemOps final : public FileSystemOps
{
public:
    HaltingFileSystemOps(int haltSave, QByteArray haltStep) : m_haltSave(haltSave), m_haltStep(std::move(haltStep)) {}

    void startSave(int state) { m_save = state; }
    bool haltsAt(const char *step) const { return m_save == m_haltSave && m_haltStep == step; }

    QString writeAll(const QString &path, QByteArrayView bytes) override
    {
        if (!haltsAt("write"))
            return real().writeAll(path, bytes);
        // A crash in the middle of the write: the file holds the first half of its bytes.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return file.errorString();
        if (file.write(bytes.first(bytes.size() / 2).toByteArray()) < 0 || !file.flush())
            return file.errorString();
        haltForKill();
    }

    // The vault file is written in pieces through the real sink, with the halts above in it.
    std::unique_ptr<FileSink> create(const QString &path) override
    {
        class HaltingSink final : public FileSink
        {
        public:
            HaltingSink(std::unique_ptr<FileSink> inner, const HaltingFileSystemOps &ops)
                : m_inner(std::move(inner)), m_ops(ops)
            {}
            QString append(QByteArrayView bytes) override
            {
                if (++m_appends == 2 && m_ops.haltsAt("write")) {
                    if (QString reason = m_inner->append(bytes.first(bytes.size() / 2)); !reason.isEmpty())
                        return reason;
                    haltForKill();
                }
                return m_inner->append(bytes);
            }
            QString overwrite(qint64 offset, QByteArrayView bytes) override
            {
                if (m_ops.haltsAt("tag"))
                    haltForKill();
                return m_inner->overwrite(offset, bytes);
            }
            QString finish() override { return m_inner->finish(); }

        private:
            std::unique_ptr<FileSink> m_inner;
            const HaltingFileSystemOps &m_ops;
            int m_appends = 0;
        };
        return std::make_unique<HaltingSink>(real().create(path), *this);
    }

    QString syncFile(const QString &path) override
    {
        if (haltsAt("flush"))
            haltForKill();
        return real().syncFile(path);
    }

    QString rename(const QString &from, const QString &to) override
    {
        if (haltsAt("rename"))
            haltForKill();
        return real().rename(from, to);
    }

    QString syncDirectory(const QString &dir) override
    {
        if (haltsAt("folder"))
            haltForKill();
        return real().syncDirectory(dir);
    }

private:
    int m_haltSave;
    QByteArray m_haltStep;
    int m_save = 0;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 && args.size() != 5) {
        std::fprintf(stderr, "usage: crash_writer <vault file> <acknowledgement file> [<save number> <step>]\n");
        return 2;
    }
    try {
        const SecretKey key = crashtest::key();
        Vault vault = VaultStore(CryptoService::instance(), args.at(1)).load(key);
        const std::optional<int> start = crashtest::stateOf(vault);
        if (!start) {
            std::fprintf(stderr, "crash_writer: the vault holds no state of this test\n");
            return 3;
        }
        // The halt is counted from this run's first save.
        const int haltSave = args.size() == 5 ? *start + args.at(3).toInt() : -1;
        HaltingFileSystemOps ops(haltSave, args.size() == 5 ? args.at(4).toLatin1() : QByteArray());
        const VaultStore store(CryptoService::instance(), args.at(1), ops);
        acknowledge(args.at(2), *start);
        say("ready");

        for (int state = *start + 1;; ++state) {
            vault.passwords.clear();
            for (int i = 0; i < crashtest::memoCount(state); ++i) {
                PasswordEntry memo =
                    PasswordEntry::create(i == 0 ? crashtest::title(state) : QStringLiteral("memo %1").arg(i),
                                          QStringLiteral("note of save %1 #crash").arg(state),
                                          QStringLiteral("pw-%1-%2").arg(state).arg(i), Timestamp::now());
                vault.passwords.append(memo);
            }
            ops.startSave(state);
            say(qPrintable(QStringLiteral("saving %1").arg(state - *start)));
            store.save(vault, key);
            if (ops.haltsAt("ack"))
                haltForKill();
            acknowledge(args.at(2), state);
        }
    } catch (const std::exception &error) {
        std::fprintf(stderr, "crash_writer: %s\n", error.what());
        return 1;
    }
}
