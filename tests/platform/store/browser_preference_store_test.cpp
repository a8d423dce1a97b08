/*
 * Checks a preference store that loads typed records from JSON text and saves by handing JSON text
 * to a callback. A fake page stands in for the receiver: it parses and keeps each batch it
 * accepts, or refuses it. The tests write through the setters, commit, then compare the kept
 * batches with the keys the store still lists as unsaved. Damaged input must make the open fail
 * before the page receives anything.
 */
#include "platform/store/browser_preference_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {
namespace {

// Open works this text into its error messages; the damage test searches for it followed by "is
// damaged".
constexpr const char* kWhere = "the saved progress";

// The page's side: what each commit handed over, and whether the page takes it.
struct Page {
  std::vector<nlohmann::json> commits;
  bool takes = true;

  // The callback holds a pointer to this page, so the page must outlive the store. Each test
  // declares the page first, which destroys it last.
  BrowserPreferenceStore::CommitRecords Commit() {
    return [this](const std::string& records) {
      // Refusing before the push leaves no trace in commits, so a later batch count covers
      // accepted batches alone.
      if (!takes) return false;
      commits.push_back(nlohmann::json::parse(records));
      return true;
    };
  }
};

// Records a failure and returns null when the open fails, so callers assert on the pointer before
// using it. A fatal ASSERT cannot be used here because it needs a function returning void.
std::unique_ptr<BrowserPreferenceStore> OpenOrFail(const std::string& records, Page& page) {
  auto store = BrowserPreferenceStore::Open(records, kWhere, page.Commit());
  EXPECT_TRUE(store) << store.Error();
  return store ? std::move(store).Value() : nullptr;
}

TEST(BrowserPreferenceStoreTest, ReadsEachTypeAndCommitsOnlyWhatChangedAsTypedRecords) {
  Page page;
  auto store = OpenOrFail(R"([{"key": "Coins", "type": "int", "value": 120},
                              {"key": "Speed", "type": "float", "value": 2.5},
                              {"key": "Skin 0", "type": "string", "value": "{\"a\": 1}"}])",
                          page);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("Coins"), 120);
  EXPECT_FLOAT_EQ(store->GetFloat("Speed"), 2.5f);
  EXPECT_EQ(store->GetString("Skin 0"), "{\"a\": 1}");

  store->SetInt("Coins", 95);
  store->SetFloat("Dirt", 0.1f);
  store->SetString("Name", "Ann");
  EXPECT_EQ(store->UnsavedKeys(), (std::vector<std::string>{"Coins", "Dirt", "Name"}));
  ASSERT_TRUE(store->Commit());
  ASSERT_EQ(page.commits.size(), 1u);
  const nlohmann::json& records = page.commits[0];
  ASSERT_EQ(records.size(), 3u);  // the keys written, in key order; nothing else
  EXPECT_EQ(records[0], (nlohmann::json{{"key", "Coins"}, {"type", "int"}, {"value", 95}}));
  EXPECT_EQ(records[1]["type"], "float");
  // JSON numbers are read back as double, and 0.1f is not the double 0.1, so the value is narrowed
  // to float before the exact comparison.
  EXPECT_EQ(static_cast<float>(records[1]["value"].get<double>()), 0.1f);  // the same float back
  EXPECT_EQ(records[2], (nlohmann::json{{"key", "Name"}, {"type", "string"}, {"value", "Ann"}}));
  EXPECT_TRUE(store->UnsavedKeys().empty());

  // A commit with nothing written hands nothing over.
  EXPECT_TRUE(store->Commit());
  EXPECT_EQ(page.commits.size(), 1u);
}

TEST(BrowserPreferenceStoreTest, ACommitThePageRefusesIsHandedOverAgainWithTheNext) {
  Page page;
  auto store = OpenOrFail("[]", page);
  ASSERT_TRUE(store);
  store->SetInt("Coins", 10);
  page.takes = false;
  EXPECT_FALSE(store->Commit());
  EXPECT_EQ(store->UnsavedKeys(), std::vector<std::string>{"Coins"});
  page.takes = true;
  // Coins is still owed from the refused commit, so the next batch holds two records, Coins and
  // Level.
  store->SetInt("Level", 2);
  ASSERT_TRUE(store->Commit());
  ASSERT_EQ(page.commits.size(), 1u);
  EXPECT_EQ(page.commits[0].size(), 2u);
  EXPECT_EQ(page.commits[0][0]["key"], "Coins");
  EXPECT_EQ(page.commits[0][1]["key"], "Level");
}

TEST(BrowserPreferenceStoreTest, ADamagedSaveIsReportedByItsFirstBadRecordAndNothingIsWritten) {
  struct Case {
    const char* records;
    const char* said;
  };
  // The numeric rows need checks before narrowing: 4294967296 is 2^32, which would wrap to 0 in a
  // 32-bit int, and 1e300 exceeds the largest float, about 3.4e38.
  const Case cases[] = {
      {"not json", "its records cannot be read"},
      {R"({"key": "Coins"})", "its records cannot be read"},
      {R"([17])", "a record that is not an object"},
      {R"([{"type": "int", "value": 1}])", "a record without a key"},
      {R"([{"key": "Coins", "value": 1}])", "\"Coins\" has no type or no value"},
      {R"([{"key": "Coins", "type": "int", "value": "many"}])", "\"Coins\" holds \"many\""},
      {R"([{"key": "Coins", "type": "int", "value": 1.5}])", "which is no int value"},
      {R"([{"key": "Coins", "type": "int", "value": 4294967296}])", "which is no int value"},
      {R"([{"key": "Speed", "type": "float", "value": 1e300}])", "which is no float value"},
      {R"([{"key": "Name", "type": "text", "value": "Ann"}])", "which is no text value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.records);
    Page page;
    auto store = BrowserPreferenceStore::Open(c.records, kWhere, page.Commit());
    ASSERT_FALSE(store);
    EXPECT_NE(store.Error().find("the saved progress is damaged"), std::string::npos) << store.Error();
    EXPECT_NE(store.Error().find(c.said), std::string::npos) << store.Error();
    EXPECT_TRUE(page.commits.empty());
  }
}

}  // namespace
}  // namespace platform
