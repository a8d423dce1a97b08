/*
 * Covers automatic play at two levels. The purchase diff, the balance report and the naive goal
 * choice are fed small hand-made JSON states, so their numbers can be worked out by hand. The
 * Autoplay tests launch the whole program instead and read back the exit status, the output and
 * the files it leaves. Both levels rest on the same state layout of coins, plants, stations, staff
 * and prefs. Tests that launch the program keep its data and reports in a temporary folder,
 * removed before the run so that leftovers of an earlier one cannot count as results.
 */
#include "app/autoplay/autoplayer.h"
#include "app/autoplay/autoplay_policy.h"
#include "app/autoplay/balance_report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "support/program_run.h"
#include "support/temp_folder.h"
#include "support/tutorial_done.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A purchase is not announced by the game but read from the difference of two states: a site
// turning built, a helper turning hired, or a level going up. All entries of one comparison carry
// the time passed in.
TEST(PurchasesBetween, NamesSitesStaffAndLevelsWithTheirPriceBefore) {
  const json before = json::parse(R"({
    "coins": 500,
    "plants": [{"name": "SolarField2", "built": false, "price": 120, "missing": 40,
                "panels": [{"name": "Panel1", "built": false, "missing": 30}]}],
    "staff": {"cashier": {"name": "Cashier", "hired": false, "price": 300},
              "speedUpgrade": {"level": 1, "price": 90}},
    "prefs": {"SolarField2LevelBuild": 0}})");
  json after = before;
  after["plants"][0]["built"] = true;
  after["plants"][0]["missing"] = 0;
  after["plants"][0]["panels"][0]["built"] = true;
  after["staff"]["cashier"]["hired"] = true;
  // Going from level 1 to 3 is two purchases between the two states, so two entries are expected,
  // both at 90, the one price the earlier state knows.
  after["staff"]["speedUpgrade"]["level"] = 3;
  // This saved key changes along with its plant and must not count as a second purchase of it;
  // none of the five expected entries stands for it.
  after["prefs"]["SolarField2LevelBuild"] = 1;
  const auto bought = PurchasesBetween(before, after, 75.0);
  std::vector<std::pair<std::string, int>> seen;
  for (const auto& purchase : bought) {
    EXPECT_DOUBLE_EQ(purchase.time, 75.0);
    seen.emplace_back(purchase.what, purchase.price);
  }
  // The order is fixed too: a plant, its panels, then staff. SolarField2 counts its full price of
  // 120 although only 40 was still missing, while Panel1, which has no price field, counts the 30
  // it was missing.
  const std::vector<std::pair<std::string, int>> expected = {
      {"SolarField2", 120}, {"SolarField2/Panel1", 30}, {"Cashier", 300}, {"staff.speedUpgrade", 90},
      {"staff.speedUpgrade", 90}};
  EXPECT_EQ(seen, expected);
  // Things already built, hired or raised in both states are not bought again.
  EXPECT_TRUE(PurchasesBetween(after, after, 76.0).empty());
}

TEST(BalanceReport, LongestWithoutIncomeCountsSpendingAsNoIncomeAndRunsToTheEnd) {
  BalanceReport report;
  // Coins at each ten-second sample: income, a purchase (coins fall), a long dry spell, then
  // income once more and a shorter dry spell up to the end of the run.
  const std::vector<int> coins = {0, 25, 50, 10, 10, 10, 10, 10, 35, 35, 35};
  // The first sample closes no interval, so its length is 0; each later one stands for the ten
  // seconds before it.
  for (std::size_t i = 0; i < coins.size(); ++i)
    report.Sample(json{{"coins", coins[i]}}, 10.0 * static_cast<double>(i), i == 0 ? 0.0 : 10.0,
                  false, false);
  // Coins last rise to 50 at 20 s and next rise to 35 at 80 s. The fall to 10 at 30 s must not
  // restart the count, or the answer would be 50.
  EXPECT_DOUBLE_EQ(report.LongestWithoutIncome(), 60.0) << "from 20 s to 80 s";
  EXPECT_DOUBLE_EQ(report.ToJson("good")["longestWithoutIncome"].get<double>(), 60.0);
  // Eight flat samples from 110 s to 180 s extend the spell that began at 80 s. It has no income
  // to end it, yet its 100 s must replace the earlier 60.
  for (int i = 0; i < 8; ++i)
    report.Sample(json{{"coins", 35}}, 110.0 + 10.0 * i, 10.0, false, false);
  EXPECT_DOUBLE_EQ(report.LongestWithoutIncome(), 100.0) << "a farm that stops paying for good";
}

TEST(NaivePolicy, PaysWhereTheArrowPointsOtherwiseIntoWhatWentOnSaleFirst) {
  json state = json::parse(R"({
    "coins": 500,
    "plants": [{"name": "SolarField1", "built": true, "open": false, "stock": 0,
                "panels": [{"name": "Panel1", "built": false, "open": false, "missing": 0}]},
               {"name": "Windmill1", "built": false, "open": true, "missing": 60, "panels": []}],
    "stations": [{"name": "Station2", "built": false, "open": false, "missing": 0}],
    "tutorial": {"pointer": null}})");
  // The state says what is on sale now but not since when, so the order lives in this memory. It
  // depends on a Note after each change: two things opened between two calls could not be told
  // apart by time.
  SalesMemory sales;
  sales.Note(state);  // the plant goes on sale first
  state["stations"][0]["open"] = true;
  // At 35 the station is the cheapest thing on sale, against 60 for the windmill and later 200 for
  // the panel, so choosing Windmill1 below proves that age decides and not price.
  state["stations"][0]["missing"] = 35;
  sales.Note(state);
  state["plants"][0]["panels"][0]["open"] = true;
  state["plants"][0]["panels"][0]["missing"] = 200;
  sales.Note(state);  // the panel last, though the game lists it first
  const AutoplayGoal none;
  EXPECT_EQ(ChooseGoal(state, AutoplayPolicy::Naive, none, sales).target, "Windmill1");
  // The pointer outranks the order of sale: Windmill1 is still on sale, older and affordable.
  state["tutorial"]["pointer"] = "Station2";
  EXPECT_EQ(ChooseGoal(state, AutoplayPolicy::Naive, none, sales).target, "Station2");
  // Once the plant is built it is forgotten; of the two left, the station came first.
  state["tutorial"]["pointer"] = nullptr;
  // Closing the sale is what takes the plant out of the running; the memory learns of it at the
  // next Note.
  state["plants"][1]["open"] = false;
  sales.Note(state);
  EXPECT_EQ(ChooseGoal(state, AutoplayPolicy::Naive, none, sales).target, "Station2");
  // 20 coins do not cover the station's missing 35. The test pins down that the goal is not a
  // payment and leaves open what is done meanwhile.
  state["coins"] = 20;  // it saves for that one rather than paying into another
  EXPECT_NE(ChooseGoal(state, AutoplayPolicy::Naive, none, sales).kind, AutoplayGoal::Kind::Pay);
}

TEST(Autoplay, AFewMinutesOfPlayBuyWhatIsOfferedAndWriteTheReport) {
  const fs::path dir = test_support::TempPath("autoplay");
  fs::remove_all(dir);
  // Each policy gets its own data and report folders, so the second run starts from nothing
  // instead of from the farm the first one built.
  for (const char* policy : {"good", "naive"}) {
    const fs::path report = dir / policy;
    test_support::ProgramRun run = test_support::RunProgram(
        "--autoplay 4 --autoplay-policy " + std::string(policy) + " --data-dir " +
        (dir / policy / "data").string() + " --balance-report " + report.string() +
        test_support::TutorialDoneArguments());
    // Stops here on failure, because a failed run may leave no report and parsing an empty stream
    // would throw and hide the program's own output.
    ASSERT_EQ(run.status, 0) << run.output;
    std::ifstream in(report / "report.json");
    const json result = json::parse(in);
    EXPECT_EQ(result["policy"], policy);
    EXPECT_NEAR(result["minutes"].get<double>(), 4.0, 0.01);
    // One entry per minute played, so four minutes give four, and each of them must have brought
    // in something.
    ASSERT_EQ(result["coinsPerMinute"].size(), 4u) << policy;
    for (const json& coins : result["coinsPerMinute"]) EXPECT_GT(coins.get<double>(), 0.0);
    // The first site on sale costs less than a minute of good play.
    ASSERT_FALSE(result["purchases"].empty()) << policy;
    EXPECT_GT(result["purchases"][0]["price"].get<int>(), 0);
    EXPECT_LT(result["purchases"][0]["time"].get<double>(), 240.0);
    for (const char* share : {"register", "fullHands", "idle", "storageFull"}) {
      const double value = result["shares"][share].get<double>();
      EXPECT_GE(value, 0.0) << share;
      EXPECT_LE(value, 1.0) << share;
    }
    EXPECT_GT(result["shares"]["register"].get<double>(), 0.0) << "drivers were served";
    // 240 s is the whole four-minute run, the value a run without any income would reach.
    EXPECT_LT(result["longestWithoutIncome"].get<double>(), 240.0) << "coins came in";
    EXPECT_GT(fs::file_size(report / "report.svg"), 500u);
  }
  fs::remove_all(dir);
}

TEST(Autoplay, PlaysThroughTheGuidedFirstPlayOfAFreshInstall) {
  // No seeded stage flags: the guidance holds the game back until its plant is cleaned, the
  // storage visited, a driver served and the plant it points at bought.
  const fs::path dir = test_support::TempPath("autoplay-fresh");
  fs::remove_all(dir);
  // The report and the state dump go into the folder itself and the saved progress below it. A
  // minute and a half has to be enough for the whole guidance.
  test_support::ProgramRun run = test_support::RunProgram(
      "--autoplay 1.5 --data-dir " + (dir / "data").string() + " --balance-report " +
      dir.string() + " --dump-state " + (dir / "state.json").string());
  ASSERT_EQ(run.status, 0) << run.output;
  std::ifstream stateIn(dir / "state.json");
  const json state = json::parse(stateIn);
  EXPECT_EQ(state["tutorial"]["stage"], "done");
  EXPECT_EQ(state["prefs"]["OpenNewPanelTutorial"], 1);
  std::ifstream reportIn(dir / "report.json");
  const json report = json::parse(reportIn);
  ASSERT_FALSE(report["purchases"].empty());
  // The name is taken from the state of the same run, so the test needs to know just that the
  // guidance points at the second plant in the list.
  EXPECT_EQ(report["purchases"][0]["what"], state["plants"][1]["name"]) << "the plant it points at";
  EXPECT_GT(report["coinsPerMinute"][0].get<double>(), 0.0);
  fs::remove_all(dir);
}

TEST(Autoplay, ItsOptionsAreCheckedBeforeAnythingIsPlayed) {
  const fs::path dir = test_support::TempPath("autoplay-options");
  fs::remove_all(dir);
  const std::string data = " --data-dir " + (dir / "data").string();
  // A text that parses as a floating-point value is not enough: nan is refused as no number, while
  // -2 is a number but out of range and gets the other message. The remaining cases are an unknown
  // policy and options that need or exclude one another.
  const struct {
    std::string arguments, message;
  } cases[] = {
      {"--autoplay 1 --autoplay-policy lucky", "--autoplay-policy: lucky not in {good,naive}"},
      {"--balance-report " + dir.string(), "--balance-report requires --autoplay"},
      {"--autoplay -2", "--autoplay: expected minutes between 0 and"},
      {"--autoplay nan", "--autoplay: expected a number of minutes, found 'nan'"},
      {"--autoplay -nan", "--autoplay: expected a number of minutes, found '-nan'"},
      {"--autoplay 1 --seconds 3", "--seconds excludes --autoplay"},
  };
  for (const auto& bad : cases) {
    test_support::ProgramRun run = test_support::RunProgram(bad.arguments + data);
    EXPECT_EQ(run.status, 2) << bad.arguments;
    EXPECT_NE(run.output.find(bad.message), std::string::npos) << bad.arguments << "\n"
                                                               << run.output;
  }
  // The data folder is named in each refused call, so its absence shows that the arguments are
  // judged before the store is created.
  EXPECT_FALSE(fs::exists(dir / "data"));
}

}  // namespace
