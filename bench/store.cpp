// Key-value store: reads from the memory cache and durable writes to a file in a temporary directory.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;

// A file-backed store with a realistic number of keys, removed when the benchmark ends.
struct TempStore {
  // The process id keeps benchmark runs going on at the same time out of each other's files.
  fs::path dir = fs::temp_directory_path() / ("ovitron-bench-store-" + std::to_string(getpid()));
  engine::KeyValueStore store;

  TempStore() {
    fs::remove_all(dir);
    store.Open(dir);
    // The index is followed by a fixed 1, so i = 5 gives KEY_51; the keys stay distinct.
    for (int i = 0; i < 200; ++i) store.SetInt("KEY_" + std::to_string(i) + "1", i);
    store.SetInt("MONEY1", 1250);
  }
  // The store is closed before its folder is deleted, since the member itself is only destroyed
  // after this body.
  ~TempStore() {
    store.Close();
    fs::remove_all(dir);
  }
};

void BM_ReadExistingKey(benchmark::State& state) {
  TempStore t;
  for (auto _ : state) benchmark::DoNotOptimize(t.store.GetInt("MONEY1", 0));
}
BENCHMARK(BM_ReadExistingKey);

// Nothing writes this key, so every read takes the path that ends in the default, 7.
void BM_ReadMissingKey(benchmark::State& state) {
  TempStore t;
  for (auto _ : state) benchmark::DoNotOptimize(t.store.GetInt("NEVER_WRITTEN1", 7));
}
BENCHMARK(BM_ReadMissingKey);

void BM_ReadString(benchmark::State& state) {
  TempStore t;
  t.store.SetString("LANGUAGE1", "French");
  for (auto _ : state) benchmark::DoNotOptimize(t.store.GetString("LANGUAGE1", "English"));
}
BENCHMARK(BM_ReadString);

void BM_DurableWrite(benchmark::State& state) {
  TempStore t;
  int value = 0;
  // The value changes on every pass, so no write repeats what is already stored.
  for (auto _ : state) t.store.SetInt("MONEY1", ++value);
  // Tells how to read the timing: at 0 the store was not persistent and the figure is not that of
  // a durable write.
  state.counters["persistent"] = t.store.IsPersistent() ? 1 : 0;
}
BENCHMARK(BM_DurableWrite)->Unit(benchmark::kMicrosecond);

// A pay pad's coin: the balance and the remaining price stored together, in one transaction.
void BM_DurableBatchOfTwo(benchmark::State& state) {
  TempStore t;
  int value = 0;
  for (auto _ : state) {
    t.store.BeginBatch();
    t.store.SetInt("MONEY1", ++value);
    t.store.SetInt("PUMP_FORCE_COST1", value);
    t.store.EndBatch();
  }
}
BENCHMARK(BM_DurableBatchOfTwo)->Unit(benchmark::kMicrosecond);

// Opening a store file that holds the keys of a played game: read-only check and load, then write access.
void BM_OpenExisting(benchmark::State& state) {
  TempStore t;
  t.store.Close();
  for (auto _ : state) {
    t.store.Open(t.dir);
    t.store.Close();
  }
}
BENCHMARK(BM_OpenExisting)->Unit(benchmark::kMicrosecond);

void BM_DurableWriteString(benchmark::State& state) {
  TempStore t;
  int value = 0;
  // Building the text is inside the timing, so the figure holds a little more than the write.
  for (auto _ : state) t.store.SetString("PROGRESS1", R"({"level":)" + std::to_string(++value) + "}");
}
BENCHMARK(BM_DurableWriteString)->Unit(benchmark::kMicrosecond);

}  // namespace
