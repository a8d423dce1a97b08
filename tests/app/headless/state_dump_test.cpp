// The state dump file: what scripts and tests read.

#include "app/headless/state_dump.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/store/preference_store.h"
#include "support/temp_folder.h"

namespace {

TEST(StateDump, SavedBytesThatAreNotUtf8AreWrittenAsReplacementCharacters) {
  platform::MemoryPreferenceStore prefs;
  // The bytes 0xFF and 0xFE occur nowhere in valid UTF-8. By default the JSON library throws on
  // such text when writing, which would lose the whole dump over one damaged entry.
  prefs.SetString("last\xffLevel", "Fa\xfe");
  prefs.SetInt("Level", 3);
  nlohmann::json state;
  state["prefs"] = DumpPrefs(prefs);
  const std::filesystem::path file = test_support::TempPath("state-dump-utf8.json");
  ASSERT_TRUE(WriteStateFile(state, file.string()));
  std::ifstream in(file);
  const nlohmann::json written = nlohmann::json::parse(in);
  EXPECT_EQ(written["prefs"]["Level"], 3);
  // EF BF BD is U+FFFD, the replacement character. One stands in for each bad byte, in the key as
  // in the value, and the letters around it stay.
  EXPECT_EQ(written["prefs"]["last\xEF\xBF\xBDLevel"], "Fa\xEF\xBF\xBD");
  std::filesystem::remove(file);
}

}  // namespace
