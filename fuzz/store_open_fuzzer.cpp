// The preference store's open on a damaged file: the input is written as progress.db and opened.
// A file that opens is read (every key, and the state dump's form of them), written to and saved,
// then opened again.
//
// Besides the sanitizers' findings:
// - a file that does not open is left exactly as it was;
// - a file that opens and saves opens again, with the written keys as written and every other
//   key as it was (saved progress is never lost); a save that fails leaves the old keys readable.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "app/headless/state_dump.h"
#include "fuzz_support.h"
#include "platform/store/sqlite_preference_store.h"

namespace {

namespace fs = std::filesystem;
using Entries = std::map<std::string, platform::PreferenceStore::Value>;

fs::path g_folder;

// Equal values, NaN equal to itself.
bool Same(const platform::PreferenceStore::Value& a, const platform::PreferenceStore::Value& b) {
  if (a.index() != b.index()) return false;
  if (const float* x = std::get_if<float>(&a)) {
    const float y = std::get<float>(b);
    return (std::isnan(*x) && std::isnan(y)) || *x == y;
  }
  return a == b;
}

bool Same(const Entries& a, const Entries& b) {
  if (a.size() != b.size()) return false;
  for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
    if (i->first != j->first || !Same(i->second, j->second)) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  g_folder = fuzz::ScratchFolder("store-open");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(bytes), size);
  fs::remove_all(g_folder);
  fs::create_directories(g_folder);
  const fs::path file = g_folder / "progress.db";
  fuzz::WriteFile(file, input);

  Entries before;
  bool saved = false;
  {
    auto opened = platform::SqlitePreferenceStore::Open(file);
    if (!opened) {
      if (opened.Error().find(file.string()) == std::string::npos)
        fuzz::Broken("an open failed without naming the file: " + opened.Error());
      if (fuzz::ReadFile(file) != input) fuzz::Broken("a file that did not open was changed");
      return 0;
    }
    platform::SqlitePreferenceStore& store = *opened.Value();
    before = store.Entries();
    for (const auto& [key, value] : before) {
      (void)store.HasKey(key);
      (void)store.GetInt(key);
      (void)store.GetFloat(key);
      (void)store.GetString(key);
    }
    (void)DumpPrefs(store).dump(2, ' ', false, nlohmann::json::error_handler_t::replace);

    store.SetInt("coins", 77);
    store.SetString("lastPlayedRandomLevel", "Farm");
    store.SetFloat("fuzz.float", 0.5f);
    saved = store.Commit();
  }  // the store holds its file while open

  if (!saved) {
    auto reopened = platform::SqlitePreferenceStore::Open(file);
    if (!reopened || !Same(reopened.Value()->Entries(), before))
      fuzz::Broken("a failed save lost the saved progress");
    return 0;
  }
  auto reopened = platform::SqlitePreferenceStore::Open(file);
  if (!reopened) fuzz::Broken("a saved store does not open again: " + reopened.Error());
  Entries expected = before;
  expected["coins"] = 77;
  expected["lastPlayedRandomLevel"] = std::string("Farm");
  expected["fuzz.float"] = 0.5f;
  if (!Same(reopened.Value()->Entries(), expected))
    fuzz::Broken("a saved store reads back other keys than were saved");
  return 0;
}
