// Saving and opening a large vault on a real file, with every fsync of a real save.
//   bench_vault_store --benchmark_min_time=2
#include "core/crypto/crypto_service.h"
#include "core/storage/atomic_file.h"
#include "core/storage/vault_store.h"
#include "support/realistic_vault.h"

#include <QFileInfo>
#include <QTemporaryDir>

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

void BM_VaultStoreSave(benchmark::State &state)
{
    QTemporaryDir dir;
    const VaultStore store(CryptoService::instance(), dir.filePath(QStringLiteral("vault.enc")));
    const Vault &vault = vaultOf(int(state.range(0)));
    const SecretKey key = benchKey();
    for (auto _ : state)
        store.save(vault, key);
    state.counters["file_bytes"] = double(QFileInfo(store.vaultFile()).size());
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

BENCHMARK(BM_VaultStoreSave)->Arg(10'000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_VaultStoreLoad)->Arg(10'000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveStepSerialise)->Arg(10'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveStepEncrypt)->Arg(10'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveStepAtomicWrite)->Arg(10'000)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
