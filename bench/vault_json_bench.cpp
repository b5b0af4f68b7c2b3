// Writing and reading the vault document of a 10,000-memo vault: the save path runs toJsonBytes on
// every change, the unlock path runs fromJsonBytes once after the key derivation.
#include "data/models/vault.h"
#include "support/realistic_vault.h"

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <simdjson.h>

using namespace zevrin;

namespace {

constexpr int kMemos = 10'000;
constexpr int kArchives = 500;

const Vault &bigVault()
{
    static const Vault vault = bench::makeRealisticVault(kMemos, kArchives, 20250301);
    return vault;
}

const QByteArray &bigDocument()
{
    static const QByteArray bytes = bigVault().toJsonBytes();
    return bytes;
}

void reportSize(benchmark::State &state, qsizetype bytes)
{
    state.counters["json_bytes"] = double(bytes);
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
}

void BM_VaultToJsonBytes(benchmark::State &state)
{
    const Vault &vault = bigVault();
    qsizetype size = 0;
    for (auto _ : state) {
        const QByteArray bytes = vault.toJsonBytes();
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.constData());
    }
    reportSize(state, size);
}
BENCHMARK(BM_VaultToJsonBytes)->Unit(benchmark::kMillisecond);

// The tree writer, for comparison with the direct one.
void BM_VaultToJsonTreeDump(benchmark::State &state)
{
    const Vault &vault = bigVault();
    size_t size = 0;
    for (auto _ : state) {
        const std::string text = vault.toJson().dump();
        size = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    reportSize(state, qsizetype(size));
}
BENCHMARK(BM_VaultToJsonTreeDump)->Unit(benchmark::kMillisecond);

void BM_VaultFromJsonBytes(benchmark::State &state)
{
    const QByteArray &bytes = bigDocument();
    for (auto _ : state) {
        const Vault vault = Vault::fromJsonBytes(bytes);
        benchmark::DoNotOptimize(vault.passwords.constData());
    }
    reportSize(state, bytes.size());
}
BENCHMARK(BM_VaultFromJsonBytes)->Unit(benchmark::kMillisecond);

// The parse alone, to see how the read time divides between the JSON parser and the records, and
// what the tree parsers would cost instead.
void BM_ParseSimdjsonOnly(benchmark::State &state)
{
    const QByteArray &bytes = bigDocument();
    for (auto _ : state) {
        simdjson::dom::parser parser;
        simdjson::dom::element document;
        if (parser.parse(bytes.constData(), size_t(bytes.size())).get(document))
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(&document);
    }
    reportSize(state, bytes.size());
}
BENCHMARK(BM_ParseSimdjsonOnly)->Unit(benchmark::kMillisecond);

void BM_ParseOrderedJsonOnly(benchmark::State &state)
{
    const QByteArray &bytes = bigDocument();
    for (auto _ : state) {
        const auto json = nlohmann::ordered_json::parse(bytes.constData(), bytes.constData() + bytes.size());
        benchmark::DoNotOptimize(&json);
    }
    reportSize(state, bytes.size());
}
BENCHMARK(BM_ParseOrderedJsonOnly)->Unit(benchmark::kMillisecond);

void BM_ParseJsonOnly(benchmark::State &state)
{
    const QByteArray &bytes = bigDocument();
    for (auto _ : state) {
        const auto json = nlohmann::json::parse(bytes.constData(), bytes.constData() + bytes.size());
        benchmark::DoNotOptimize(&json);
    }
    reportSize(state, bytes.size());
}
BENCHMARK(BM_ParseJsonOnly)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
