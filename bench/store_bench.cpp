#include "engine/core/Log.h"
#include "engine/store/Store.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

namespace {
namespace fs = std::filesystem;

fs::path BenchFile() {
    const fs::path dir = fs::temp_directory_path() / ("plankfall-store-bench-" + std::to_string(getpid()));
    fs::remove_all(dir);
    return dir / "prefs.db";
}

// One durable write, as the wallet makes when coins change.
void BM_StoreDurableWrite(benchmark::State& state) {
    const fs::path file = BenchFile();
    auto store = engine::Store::Open(file);
    int coins = 0;
    for (auto _ : state) store->SetInt("TOTALCOINS", ++coins);
    store.reset();
    fs::remove_all(file.parent_path());
}
BENCHMARK(BM_StoreDurableWrite);

// A write followed by the explicit flush that skin selection makes.
void BM_StoreWriteAndFlush(benchmark::State& state) {
    const fs::path file = BenchFile();
    auto store = engine::Store::Open(file);
    int index = 0;
    for (auto _ : state) {
        store->SetInt("VARNEL_CURRENT_CHARACTER_INDEX", ++index % 8);
        store->Flush();
    }
    store.reset();
    fs::remove_all(file.parent_path());
}
BENCHMARK(BM_StoreWriteAndFlush);

// The per-frame wallet read of the screens, among a realistic number of keys.
void BM_StoreCachedRead(benchmark::State& state) {
    const fs::path file = BenchFile();
    auto store = engine::Store::Open(file);
    for (int day = 1; day <= 9; ++day) {
        store->SetInt("CLAIMED_DAY_" + std::to_string(day), 0);
        store->SetString("TIME_DAY_" + std::to_string(day), "2026:12:24:10:0:0");
    }
    store->SetInt("TOTALCOINS", 500);
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("TOTALCOINS"));
    store.reset();
    fs::remove_all(file.parent_path());
}
BENCHMARK(BM_StoreCachedRead);

}  // namespace

BENCHMARK_MAIN();
