// Hours of busy play through the program: every station built, drivers queueing at the register,
// the player carrying, unloading and serving. The register must keep serving, so the coins keep
// rising from one checkpoint to the next.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/busy_farm.h"
#include "support/program_run.h"
#include "support/temp_folder.h"
#include "support/tutorial_done.h"

namespace charging_test {
namespace {

namespace fs = std::filesystem;

constexpr int kCheckpoints = 12;
constexpr int kRoundsPerCheckpoint = 40;  // about 520 s of game time

TEST(BusyRegisterPlayTest, CoinsKeepRisingForHoursWithEveryStationBusy) {
  // A folder of this run's own: several builds may run the tests at once.
  const fs::path dir = test_support::TempPath("busy-register");
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path script = dir / "busy.script";
  {
    std::ifstream grind(test_support::kBusyFarmScript);
    ASSERT_TRUE(grind) << test_support::kBusyFarmScript << " is missing";
    std::ofstream out(script);
    out << grind.rdbuf() << "\n";
    for (int station = 0; station < 4; ++station)
      out << "expect stations[" << station << "].built == true\n";
    for (int checkpoint = 0; checkpoint < kCheckpoints; ++checkpoint) {
      for (int round = 0; round < kRoundsPerCheckpoint; ++round)
        out << "walk-to SolarField1 60\nwalk-to Storage 60\nwalk-to Windmill1 60\n"
               "walk-to Storage 60\nwalk-to CashRegister 60\nwait 6\n";
      out << "dump " << (dir / ("checkpoint" + std::to_string(checkpoint) + ".json")).string()
          << "\n";
    }
  }
  const test_support::ProgramRun run = test_support::RunProgram(
      "--headless --data-dir " + (dir / "data").string() + test_support::TutorialDoneArguments() +
      " --script " + script.string());
  ASSERT_EQ(run.status, 0) << run.output;

  double lastTime = 0.0;
  long lastCoins = -1;
  for (int checkpoint = 0; checkpoint < kCheckpoints; ++checkpoint) {
    std::ifstream in(dir / ("checkpoint" + std::to_string(checkpoint) + ".json"));
    const nlohmann::json state = nlohmann::json::parse(in);
    const long coins = state["coins"].get<long>();
    EXPECT_GT(coins, lastCoins) << "checkpoint " << checkpoint << " at "
                                << state["gameTime"].get<double>() << " s of game time";
    lastCoins = coins;
    lastTime = state["gameTime"].get<double>();
  }
  EXPECT_GT(lastTime, 2 * 3600.0) << "the play should cover hours of game time";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace charging_test
