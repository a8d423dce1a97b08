// A run of purchases killed right after any one of its commits: the progress a relaunch finds must
// hold exactly the value the game had when that commit's frame ended. A purchase spread over two
// commits shows as a commit whose relaunch has coins taken and nothing built, or a site built
// and its coins still there.
//
// A process killed right after a commit leaves on disk exactly what that commit wrote, so the
// test copies the data folder there instead of killing one run per commit, then relaunches every
// copy.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/boot/game.h"
#include "app/headless/script.h"
#include "app/headless/script_runner.h"
#include "app/headless/state_dump.h"
#include "platform/store/sqlite_preference_store.h"
#include "support/busy_farm.h"
#include "support/temp_folder.h"
#include "support/tutorial_done.h"

namespace {

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kMostLaunchFrames = 600;

// The price each site had when the live game built it: a launch does not read the price of a
// site that is already built.
using BuiltPrices = std::map<std::string, long>;

void RecordBuiltPrices(const nlohmann::json& state, BuiltPrices& prices) {
  for (const char* kind : {"plants", "stations"})
    for (const nlohmann::json& site : state.value(kind, nlohmann::json::array()))
      if (site["built"].get<bool>()) prices.emplace(site["name"], site["price"].get<long>());
}

// Coins in hand plus everything paid into sites: built ones count their full price. Only income
// may raise it; a purchase moves value from coins into a site and keeps the sum.
long ValueOf(const nlohmann::json& state, const BuiltPrices& prices) {
  long value = state.value("coins", 0L);
  for (const char* kind : {"plants", "stations"}) {
    for (const nlohmann::json& site : state.value(kind, nlohmann::json::array())) {
      const long price = site["price"].get<long>();
      if (!site["built"].get<bool>()) {
        value += price - site["missing"].get<long>();
      } else {
        const auto known = prices.find(site["name"]);
        value += known != prices.end() ? known->second : price;
      }
    }
  }
  return value;
}

struct Commit {
  fs::path copy;      // the data folder as the commit left it
  long value = -1;    // the live game's value when the commit's frame ended
  double time = 0.0;  // game time of that frame
};

// Relaunches a saved data folder and plays until the level is up; the state then.
nlohmann::json StateAfterRelaunch(const fs::path& dataDir) {
  auto created = Game::Create({AMPFIELD_SOURCE_ASSETS, dataDir});
  if (!created) return {{"error", created.Error()}};
  Game& game = *created.Value();
  game.Start();
  for (int frame = 0; frame < kMostLaunchFrames; ++frame) {
    game.Step(kFrame);
    if (game.FatalError()) return {{"error", *game.FatalError()}};
    if (DumpState(game, "levelState").value("levelState", "") == "Playing") return DumpState(game);
  }
  return {{"error", "the level never started"}};
}

TEST(KilledAfterCommitPlayTest, EveryCommitRelaunchesWithTheValueItsFrameEndedWith) {
  const fs::path dir = test_support::TempPath("killed-after-commit");
  fs::remove_all(dir);
  const fs::path live = dir / "live";

  const fs::path scriptFile = test_support::kBusyFarmScript;
  std::ifstream scriptText(scriptFile);
  ASSERT_TRUE(scriptText) << scriptFile << " is missing";
  auto lines = script::Parse(scriptText);
  ASSERT_TRUE(lines) << lines.Error();

  // The guidance starts done, written before the run whose commits are counted.
  {
    fs::create_directories(live);
    auto opened = platform::SqlitePreferenceStore::Open(live / "progress.db");
    ASSERT_TRUE(opened.Ok()) << opened.Error();
    test_support::SeedTutorialDone(*opened.Value());
    ASSERT_TRUE(opened.Value()->Commit());
  }
  auto created = Game::Create({AMPFIELD_SOURCE_ASSETS, live});
  ASSERT_TRUE(created) << created.Error();
  Game& game = *created.Value();

  std::vector<Commit> commits;
  game.Prefs().OnCommitted([&] {
    const fs::path copy = dir / ("commit" + std::to_string(commits.size()));
    fs::create_directories(copy);
    for (const fs::directory_entry& file : fs::directory_iterator(live))
      fs::copy_file(file.path(), copy / file.path().filename());
    commits.push_back({copy});
  });
  std::size_t valued = 0;
  auto valueCommits = [&](long value) {
    for (; valued < commits.size(); ++valued) {
      commits[valued].value = value;
      commits[valued].time = game.Engine().Time().gameTime;
    }
  };
  BuiltPrices prices;
  // Only frames that committed are valued: a dump of every frame of the play costs several
  // times the play itself under the sanitizers.
  auto frameEnded = [&] {
    if (valued == commits.size()) return;
    const nlohmann::json state = DumpState(game);
    RecordBuiltPrices(state, prices);
    valueCommits(ValueOf(state, prices));
  };

  game.Start();
  ScriptRunner runner(game, scriptFile.string(), kFrame, [&] {
    frameEnded();  // asked before each frame: the one before has ended
    return false;
  });
  const platform::Status played = runner.Run(lines.Value());
  ASSERT_TRUE(played) << played.Error();
  frameEnded();
  const nlohmann::json end = DumpState(game);
  ASSERT_TRUE(game.Quit());
  valueCommits(ValueOf(end, prices));  // the quit's commit, if any, holds what the last frame left

  // The run made every kind of purchase: plants and stations, whole and in parts.
  int built = 0;
  for (const char* kind : {"plants", "stations"})
    for (const nlohmann::json& site : end[kind]) built += site["built"].get<bool>() ? 1 : 0;
  ASSERT_GE(built, 7) << end.dump(1);

  long last = 0;
  for (std::size_t i = 0; i < commits.size(); ++i) {
    const Commit& commit = commits[i];
    const nlohmann::json state = StateAfterRelaunch(commit.copy);
    ASSERT_FALSE(state.contains("error")) << "commit " << i << ": " << state["error"];
    EXPECT_EQ(ValueOf(state, prices), commit.value)
        << "relaunched after commit " << i << " of " << commits.size() << " (" << commit.time
        << " s of game time): " << state.dump(1);
    EXPECT_GE(commit.value, last) << "commit " << i << ": the value fell";
    last = commit.value;
  }
  fs::remove_all(dir);
}

}  // namespace
