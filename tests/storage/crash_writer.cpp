// Saves an ever-changing vault in a loop until it is killed. After each save returns, the number
// of that save goes into the acknowledgement file (replaced by rename, so a kill never leaves half
// a number). Usage: crash_writer <vault file> <acknowledgement file>
#include "core/crypto/crypto_service.h"
#include "core/storage/vault_store.h"
#include "crash_test_support.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <exception>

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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: crash_writer <vault file> <acknowledgement file>\n");
        return 2;
    }
    try {
        const VaultStore store(CryptoService::instance(), args.at(1));
        const SecretKey key = crashtest::key();
        Vault vault = store.load(key);
        const std::optional<int> start = crashtest::stateOf(vault);
        if (!start) {
            std::fprintf(stderr, "crash_writer: the vault holds no state of this test\n");
            return 3;
        }
        acknowledge(args.at(2), *start);
        std::printf("ready\n");
        std::fflush(stdout);

        for (int state = *start + 1;; ++state) {
            vault.passwords.clear();
            for (int i = 0; i < crashtest::memoCount(state); ++i) {
                PasswordEntry memo = PasswordEntry::create(
                    i == 0 ? crashtest::title(state) : QStringLiteral("memo %1").arg(i),
                    QStringLiteral("note of save %1 #crash").arg(state), QStringLiteral("pw-%1-%2").arg(state).arg(i));
                vault.passwords.append(memo);
            }
            store.save(vault, key);
            acknowledge(args.at(2), state);
        }
    } catch (const std::exception &error) {
        std::fprintf(stderr, "crash_writer: %s\n", error.what());
        return 1;
    }
}
