// Saving and opening a large vault on a real file, with every fsync of a real save.
//   bench_vault_store --benchmark_min_time=2
#include "core/crypto/crypto_service.h"
#include "core/crypto/secret_key.h"
#include "core/storage/atomic_file.h"
#include "core/storage/vault_store.h"
#include "support/realistic_vault.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <map>

using namespace zevrin;

namespace {

SecretKey benchKey()
{
    return SecretKey::fromBytes(QByteArray(SecretKey::kSize, '\x42'));
}

const Vault &vaultOf(int memos)
{
    static std::map<int, Vault> vaults;
    auto it = vaults.find(memos);
    if (it == vaults.end())
        it = vaults.emplace(memos, bench::makeRealisticVault(memos, memos / 20, 42)).first;
    return it->second;
}

qint64 statusKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toLongLong();
    }
    return 0;
}

// Times `save` and counts the most memory one call of it added to the process at its peak.
template <typename Save> void timeSaves(benchmark::State &state, Save save)
{
    qint64 peakGrowthKiB = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly))
            clear.write("5"); // the peak starts again from here
        clear.close();
        const qint64 before = statusKiB("VmRSS:");
        state.ResumeTiming();
        save();
        state.PauseTiming();
        peakGrowthKiB = qMax(peakGrowthKiB, statusKiB("VmHWM:") - before);
        state.ResumeTiming();
    }
    state.counters["peak_growth_MiB"] = double(peakGrowthKiB) / 1024;
}

// The vault file as it is written: the document made, encrypted and written in pieces.
void BM_VaultStoreSave(benchmark::State &state)
{
    QTemporaryDir dir;
    const VaultStore store(CryptoService::instance(), dir.filePath(QStringLiteral("vault.enc")));
    const Vault &vault = vaultOf(int(state.range(0)));
    const SecretKey key = benchKey();
    timeSaves(state, [&] { store.save(vault, key); });
    state.counters["file_bytes"] = double(QFileInfo(store.vaultFile()).size());
}

// The same file written the way it was before: the whole document, then its whole encryption,
// then one write (same bytes, same flushes and rename).
void BM_VaultStoreSaveWhole(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("vault.enc"));
    const Vault &vault = vaultOf(int(state.range(0)));
    const SecretKey key = benchKey();
    timeSaves(state, [&] {
        QByteArray plaintext = vault.toJsonBytes();
        const QByteArray envelope = CryptoService::instance().encrypt(plaintext, key);
        wipe(plaintext);
        writeFileAtomically(target + QStringLiteral(".tmp"), target, envelope);
    });
}

// What the disk alone needs to make a file of that size durable, as `dd bs=1M conv=fsync` does:
// a new file written in 1 MiB blocks, then one fsync. The floor of any save that writes the whole file.
void BM_DiskFloor(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("vault.enc"));
    VaultStore(CryptoService::instance(), target).save(vaultOf(int(state.range(0))), benchKey());
    const qint64 size = QFileInfo(target).size();
    const QByteArray block(1 << 20, '\0');
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("dd.out")));
    for (auto _ : state) {
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        for (qint64 left = size; left > 0; left -= block.size())
            benchmark::DoNotOptimize(::write(fd, block.constData(), size_t(qMin<qint64>(left, block.size()))));
        ::fsync(fd);
        ::close(fd);
    }
    state.counters["file_bytes"] = double(size);
}

void BM_VaultStoreLoad(benchmark::State &state)
{
    QTemporaryDir dir;
    const VaultStore store(CryptoService::instance(), dir.filePath(QStringLiteral("vault.enc")));
    const SecretKey key = benchKey();
    store.save(vaultOf(int(state.range(0))), key);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.load(key));
}

// The parts of a save, to see where the time goes.
void BM_SaveStepSerialise(benchmark::State &state)
{
    const Vault &vault = vaultOf(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(vault.toJsonBytes());
}

void BM_SaveStepEncrypt(benchmark::State &state)
{
    const QByteArray json = vaultOf(int(state.range(0))).toJsonBytes();
    const SecretKey key = benchKey();
    for (auto _ : state)
        benchmark::DoNotOptimize(CryptoService::instance().encrypt(json, key));
}

void BM_SaveStepAtomicWrite(benchmark::State &state)
{
    QTemporaryDir dir;
    const QByteArray envelope =
        CryptoService::instance().encrypt(vaultOf(int(state.range(0))).toJsonBytes(), benchKey());
    const QString target = dir.filePath(QStringLiteral("vault.enc"));
    for (auto _ : state)
        writeFileAtomically(target + QStringLiteral(".tmp"), target, envelope);
}

} // namespace

BENCHMARK(BM_VaultStoreSave)->Arg(10'000)->Arg(50'000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_VaultStoreSaveWhole)->Arg(50'000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DiskFloor)->Arg(50'000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_VaultStoreLoad)->Arg(10'000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveStepSerialise)->Arg(10'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveStepEncrypt)->Arg(10'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveStepAtomicWrite)->Arg(10'000)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
