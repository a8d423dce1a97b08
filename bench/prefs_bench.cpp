#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/store/sqlite_preference_store.h"

namespace {

namespace fs = std::filesystem;

// One changed setting made durable: the cost a settings screen pays per change. The store holds
// a typical number of other entries; the file lives in the system's temporary folder.
void BM_SetIntThenSave(benchmark::State& state) {
  const fs::path folder =
      fs::temp_directory_path() / ("ampfield-prefs-bench-" + std::to_string(getpid()));
  fs::remove_all(folder);
  auto opened = platform::SqlitePreferenceStore::Open(folder / "preferences.db");
  if (!opened) {
    state.SkipWithError(opened.Error().c_str());
    return;
  }
  auto& store = opened.Value();
  for (int i = 0; i < 50; ++i) store->SetString("setting" + std::to_string(i), "value");
  store->Commit();

  int value = 0;
  for (auto _ : state) {
    store->SetInt("volume", ++value);  // a new value each time, so every save writes
    if (!store->Commit()) {
      state.SkipWithError("Save failed");
      break;
    }
  }
  store.reset();
  fs::remove_all(folder);
}
BENCHMARK(BM_SetIntThenSave)->Unit(benchmark::kMicrosecond);

}  // namespace
