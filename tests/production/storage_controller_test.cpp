/*
 * Checks the storage's content through the four places it appears: the value itself, the text and
 * fill bar, the saved progress, and the change event. Each change is shown and saved before it is
 * announced, and the tutorial holds the announcements back until it ends. Tests put a saved
 * content in place before Boot, and start listening after it so that start-up stays out of the
 * record.
 */
#include "production/storage_controller.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/view/ui.h"
#include "support/world_fixture.h"

namespace production_test {
namespace {

using test_support::WorldFixture;

class StorageTest : public WorldFixture {
 protected:
  StorageController& storage() { return *farm.storage.controller; }
  std::string Shown() const { return farm.storage.text->Text(); }
  int StoredContent() const { return Stored("Storage", "Capacity"); }
  // Everything the storage announces from now on.
  void Listen() {
    // Needs a booted world, since the controller exists only then. The handle is a member so that
    // listening goes on after this returns.
    _heard = storage().OnCurrentCapacityChanged.Subscribe(
        [this](int content) { heard.push_back(content); });
  }
  std::vector<int> heard;

 private:
  platform::Subscription _heard;
};

// An empty stored value is a new game; fill is the content as a share of the maximum of 10.
struct StartCase {
  const char* name;
  std::optional<int> stored;
  int content;
  const char* shown;
  float fill;
};

class StorageStartTest : public StorageTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StorageStartTest, TheContentIsRestoredShownAndSavedAndANegativeOneStartsFromEmpty) {
  const StartCase& c = GetParam();
  if (c.stored) prefs.SetInt(Key("Storage", "Capacity"), *c.stored);
  Boot();
  EXPECT_EQ(storage().CurrentCapacity(), c.content);
  EXPECT_EQ(Shown(), c.shown);
  EXPECT_FLOAT_EQ(farm.storage.fill->FillAmount(), c.fill);
  // Unlike a plain read, the start writes the content back: a new game stores its 1, and a saved
  // -2 is replaced by 0.
  EXPECT_EQ(StoredContent(), c.content);
  // The room left for loads, for example 10 - 7 = 3.
  EXPECT_EQ(storage().GetApplyedLoadCount(), 10 - c.content);
}

INSTANTIATE_TEST_SUITE_P(Starts, StorageStartTest,
                         ::testing::Values(StartCase{"NewGame", std::nullopt, 1, "1/10", 0.1f},
                                           StartCase{"Saved", 7, 7, "7/10", 0.7f},
                                           StartCase{"SavedEmpty", 0, 0, "0/10", 0.0f},
                                           StartCase{"SavedOneShortOfFull", 9, 9, "9/10", 0.9f},
                                           StartCase{"SavedFull", 10, 10, "FULL", 1.0f},
                                           StartCase{"SavedDebt", -2, 0, "0/10", 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct StorageLoadCase {
  const char* name;
  int start;
  int load;
  int content;
  const char* shown;
};

class StorageLoadTest : public StorageTest, public ::testing::WithParamInterface<StorageLoadCase> {};

// Whatever exceeds the room is dropped: 8 + 5 stops at 10. Both announcements carry the final
// content, never a value in between, and they come even when a full storage takes nothing.
TEST_P(StorageLoadTest, ALoadFillsUpToTheMaximumAndIsAnnouncedTwice) {
  const StorageLoadCase& c = GetParam();
  prefs.SetInt(Key("Storage", "Capacity"), c.start);
  Boot();
  Listen();
  storage().Load(c.load);
  EXPECT_EQ(storage().CurrentCapacity(), c.content);
  EXPECT_EQ(Shown(), c.shown);
  EXPECT_EQ(StoredContent(), c.content);
  EXPECT_EQ(storage().GetApplyedLoadCount(), 10 - c.content);
  EXPECT_EQ(heard, (std::vector<int>{c.content, c.content}));
}

INSTANTIATE_TEST_SUITE_P(Loads, StorageLoadTest,
                         ::testing::Values(StorageLoadCase{"WithRoom", 1, 3, 4, "4/10"},
                                           StorageLoadCase{"ExactlyToFull", 9, 1, 10, "FULL"},
                                           StorageLoadCase{"MoreThanTheRoom", 8, 5, 10, "FULL"},
                                           StorageLoadCase{"IntoAFullStorage", 10, 1, 10, "FULL"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StorageTest, EveryChangeIsSavedBeforeItIsAnnounced) {
  Boot();
  std::vector<int> storedWhenHeard;
  // Reads the store from inside the event, so a save made after the announcement would leave the
  // old content here.
  auto subscription = storage().OnCurrentCapacityChanged.Subscribe(
      [&](int) { storedWhenHeard.push_back(StoredContent()); });
  const int saves = prefs.SaveCount();
  storage().SetCurrentCapacity(6);
  EXPECT_EQ(storedWhenHeard, (std::vector<int>{6}));
  // Setting the content directly saves once and announces once, where Load announces twice.
  EXPECT_EQ(prefs.SaveCount(), saves + 1);
  EXPECT_EQ(Shown(), "6/10");
  EXPECT_FLOAT_EQ(farm.storage.fill->FillAmount(), 0.6f);
}

TEST_F(StorageTest, AChargeTakenFromTooLittleShowsAndKeepsTheDebtUntilTheNextStart) {
  Boot();
  Listen();
  // A new game starts with 1, so taking 2 leaves -1. Only the start raises a negative content to
  // zero; setting one does not.
  storage().SetCurrentCapacity(storage().CurrentCapacity() - 2);
  EXPECT_EQ(Shown(), "-1/10");
  EXPECT_EQ(StoredContent(), -1);
  EXPECT_EQ(heard, (std::vector<int>{-1}));
  // The debt adds to the room: 10 - (-1) = 11.
  EXPECT_EQ(storage().GetApplyedLoadCount(), 11);
  Restart();
  EXPECT_EQ(storage().CurrentCapacity(), 0);
  EXPECT_EQ(StoredContent(), 0);
}

TEST_F(StorageTest, DuringTheTutorialChangesAreShownAndSavedButAnnouncedOnceAtItsEnd) {
  Boot();
  Listen();
  storage().StartTutorial();
  // From the starting 1 this gives 5, and taking 2 leaves 3. Value, text and store follow at once
  // while listeners hear nothing.
  storage().Load(4);
  storage().SetCurrentCapacity(storage().CurrentCapacity() - 2);
  EXPECT_EQ(storage().CurrentCapacity(), 3);
  EXPECT_EQ(Shown(), "3/10");
  EXPECT_EQ(StoredContent(), 3);
  EXPECT_TRUE(heard.empty());
  storage().EndTutorial();
  // The three changes held back collapse into one announcement of the content as it stands at the
  // end.
  EXPECT_EQ(heard, (std::vector<int>{3}));
  storage().Load(1);
  // With the tutorial over, a load is announced twice again, both times with 3 + 1 = 4.
  EXPECT_EQ(heard, (std::vector<int>{3, 4, 4}));
}

}  // namespace
}  // namespace production_test
