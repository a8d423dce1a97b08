// The program draws the farm into a PNG under a virtual X display with Mesa's software GL.

#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include <array>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <stb_image.h>
#include "platform/store/sqlite_preference_store.h"
#include "support/temp_folder.h"
#include "support/tutorial_done.h"

namespace {

namespace fs = std::filesystem;

// The result of one command run by Shell: its exit code and everything it printed.
struct ShellRun {
  // The exit code, or -1 when the command could not be started or did not exit normally.
  int status;
  std::string output;
};

// Runs the command through the system shell and waits for it. Standard error is joined to standard
// output, so tests can search messages from either stream and print them on failure.
ShellRun Shell(const std::string& command) {
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  std::string output;
  std::array<char, 4096> buffer{};
  while (pipe && fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
  // The output is read to its end before pclose, so a command that prints a lot can't block on a
  // full pipe. An exit code of 1 comes back from pclose as an encoded wait status, which the
  // macros below turn into 1 again. If popen failed, the -1 set here does not count as a normal
  // exit and stays -1.
  const int status = pipe ? pclose(pipe) : -1;
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// A decoded image with three bytes a pixel (red, green, blue), rows from the top down. It owns its
// pixels and can be moved but not copied.
struct Picture {
  int width = 0, height = 0;
  // Null until a load succeeds, and still null after a failed one, so tests check it before
  // calling At. The memory comes from stb_image and has to go back through its own free function.
  std::unique_ptr<unsigned char, decltype(&stbi_image_free)> pixels{nullptr, stbi_image_free};
  // Does no range check, so x and y must lie inside the picture. In a picture 540 wide, At(20,
  // 150) is byte (150 * 540 + 20) * 3 = 243060.
  const unsigned char* At(int x, int y) const {
    return pixels.get() + (static_cast<std::size_t>(y) * width + x) * 3;
  }
};

class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping leaves SetUp before dir is set. TearDown still runs then, with an empty path that
    // removes nothing.
    if (!AMPFIELD_WITH_WINDOW) GTEST_SKIP() << "this build has no window (AMPFIELD_WINDOW is OFF)";
    // The folder carries the test's name, so tests running side by side don't share pictures or
    // saved progress.
    dir = test_support::TempPath(
        "window-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an interrupted earlier run may have left behind.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Only builds the command line; the tests add their own options after it and run it with Shell.
  // The data folder lies inside dir, so each test starts without saved progress.
  std::string Screenshot(const fs::path& png, double at) const {
    return std::string(AMPFIELD_PROGRAM) + " --screenshot " + png.string() + " --at " +
           std::to_string(at) + " --data-dir " + (dir / "data").string();
  }

  fs::path dir;
};

TEST_F(ScreenshotTest, TheFarmIsDrawnWithItsGroundShapesAndCoinCount) {
  // Checked first so that a missing tool is reported as such and not as a failed drawing.
  ASSERT_EQ(Shell("command -v xvfb-run").status, 0)
      << "xvfb-run is missing: bash scripts/install-deps.sh installs it (package xvfb)";
  const fs::path png = dir / "farm.png";
  const fs::path dump = dir / "state.json";
  // With -a, xvfb-run picks a free display number, so several runs can go on at once.
  const ShellRun run = Shell("LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s \"-screen 0 1080x1920x24\" " +
                             Screenshot(png, 3.0) + " --dump-state " + dump.string());
  ASSERT_EQ(run.status, 0) << run.output;
  // The state at the picture's moment is written as in a headless run.
  std::ifstream state(dump);
  ASSERT_TRUE(state) << "no state dump";
  EXPECT_EQ(nlohmann::json::parse(state)["levelState"], "Playing");

  Picture picture;
  int channels = 0;
  // The last argument asks for three channels whatever the file holds, which is what At relies on.
  picture.pixels.reset(stbi_load(png.c_str(), &picture.width, &picture.height, &channels, 3));
  ASSERT_NE(picture.pixels, nullptr) << "not a PNG: " << stbi_failure_reason();
  ASSERT_EQ(picture.width, 540);
  ASSERT_EQ(picture.height, 960);

  // Grass: green well above red and blue, as the lit ground is.
  auto grass = [](const unsigned char* p) {
    // Both ratios must hold, so greys and yellows don't count. For example (70, 100, 60) is grass:
    // 100 is above 60, above 80.5 and above 78.
    return p[1] > 60 && p[1] > p[0] * 1.15 && p[1] > p[2] * 1.3;
  };
  long grassPixels = 0;
  std::map<int, long> colours;  // 4 bits a channel
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const unsigned char* p = picture.At(x, y);
      grassPixels += grass(p);
      // Dropping the low four bits puts near shades under one key: (200, 100, 50) becomes 12, 6, 3
      // and so 0xC63.
      ++colours[(p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4)];
    }
  // For 540 x 960 this is 518400, so the grass must cover more than 129600 pixels and fewer than
  // 508032.
  const long total = static_cast<long>(picture.width) * picture.height;
  EXPECT_GT(grassPixels, total / 4) << "the ground should cover a good part of the frame";
  EXPECT_LT(grassPixels, total * 98 / 100) << "something should stand on the ground";
  int distinct = 0;
  // A colour counts only from 259 pixels up, so the few blended pixels along edges don't pass for
  // colours of the farm.
  for (const auto& [colour, count] : colours) distinct += count >= total / 2000;
  EXPECT_GE(distinct, 8) << "a farm has more colours than that";

  // The coin count at the top: light text on its dark panel.
  long light = 0, dark = 0;
  // The search covers the top eighth and the middle half: rows 0 to 119, columns 135 to 404.
  for (int y = 0; y < picture.height / 8; ++y)
    for (int x = picture.width / 4; x < picture.width * 3 / 4; ++x) {
      const unsigned char* p = picture.At(x, y);
      light += p[0] > 225 && p[1] > 225 && p[2] > 225;
      dark += p[0] < 80 && p[1] < 80 && p[2] < 80;
    }
  EXPECT_GT(light, 100) << "no text-coloured pixels where the coins show";
  EXPECT_GT(dark, 1000) << "no coin panel";
}

TEST_F(ScreenshotTest, TheSkinsShowcaseRecoloursItsSkyAndPillarsWithTheNextLevelsSkin) {
  ASSERT_EQ(Shell("command -v xvfb-run").status, 0) << "xvfb-run is missing";
  // Takes one picture of the skins level, with a script if one is given. It returns a value, so it
  // can't use the ASSERT macros; a failed run or load is noted and the caller checks the pixels.
  auto shoot = [this](const std::string& name, const std::string& script, double at) {
    const fs::path png = dir / (name + ".png");
    std::string command = "LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s \"-screen 0 1080x1920x24\" " +
                          Screenshot(png, at) + " --level ShowcaseSkins";
    if (!script.empty()) {
      // The temporary stream closes at the end of this statement, so the script is fully written
      // before the program starts.
      std::ofstream(dir / (name + ".script")) << script;
      command += " --script " + (dir / (name + ".script")).string();
    }
    const ShellRun run = Shell(command);
    EXPECT_EQ(run.status, 0) << run.output;
    Picture picture;
    int channels = 0;
    picture.pixels.reset(stbi_load(png.c_str(), &picture.width, &picture.height, &channels, 3));
    return picture;
  };
  // The first level's dawn; then, on a data folder of its own, the next level's noon once the
  // blend is over.
  const Picture dawn = shoot("dawn", "", 1.5);
  // Without this the second run would start from the progress the first one saved.
  fs::remove_all(dir / "data");
  const Picture noon =
      shoot("noon", "wait-until levelState == Playing 5\nlevel win\nlevel complete\nwait 2\n", 4.5);
  ASSERT_TRUE(dawn.pixels && noon.pixels);
  // The sky above the ground is the camera's background: a warm pink, then a light blue.
  const unsigned char* dawnSky = dawn.At(20, 150);
  const unsigned char* noonSky = noon.At(20, 150);
  // Compares channels with a margin of 60 rather than exact colours, so small changes of light or
  // skin don't break the test.
  EXPECT_GT(dawnSky[0], dawnSky[2] + 60);
  EXPECT_GT(noonSky[2], noonSky[0] + 60);
  // The left pillar, coloured by its own renderer: red, then yellow.
  const unsigned char* dawnPillar = dawn.At(130, 430);
  const unsigned char* noonPillar = noon.At(130, 430);
  // Red and yellow differ mainly in green, so that is the channel compared.
  EXPECT_GT(noonPillar[1], dawnPillar[1] + 40);
  // The ground's shared material turns greener.
  EXPECT_GT(noon.At(270, 800)[1], dawn.At(270, 800)[1] + 20);
}

TEST_F(ScreenshotTest, ARewardBurstFliesOverTheEffectsShowcase) {
  ASSERT_EQ(Shell("command -v xvfb-run").status, 0);
  const fs::path script = dir / "tap.script";
  // The tap lands at 0.3 * 540 = 162 across and 0.4 * 960 = 384 down in the picture.
  std::ofstream(script) << "wait-until levelState == Playing 5\ntouch 0.3 0.4\nrelease\n";
  const fs::path png = dir / "burst.png";
  const fs::path dump = dir / "state.json";
  const ShellRun run = Shell("LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s \"-screen 0 1080x1920x24\" " +
                             Screenshot(png, 1.1) + " --level ShowcaseEffects --script " +
                             script.string() + " --dump-state " + dump.string());
  ASSERT_EQ(run.status, 0) << run.output;
  std::ifstream state(dump);
  ASSERT_TRUE(state) << "no state dump";
  // The state is written for the picture's moment, so a wrong time for the shot shows up here
  // before any pixels are counted.
  EXPECT_EQ(nlohmann::json::parse(state)["effects"]["rewardIcons"], 8) << "the burst is in flight";

  Picture picture;
  int channels = 0;
  picture.pixels.reset(stbi_load(png.c_str(), &picture.width, &picture.height, &channels, 3));
  ASSERT_NE(picture.pixels, nullptr) << "not a PNG: " << stbi_failure_reason();
  // Gold coin pixels between the tap (30 % across, 40 % up) and the coin counter at the top,
  // below the counter itself.
  long gold = 0;
  for (int y = picture.height / 5; y < picture.height * 2 / 3; ++y)
    for (int x = 0; x < picture.width * 2 / 3; ++x) {
      const unsigned char* p = picture.At(x, y);
      // The limit on blue keeps white text out, and the upper limit on green keeps out pure
      // yellow.
      gold += p[0] > 220 && p[1] > 170 && p[1] < 230 && p[2] < 90;
    }
  EXPECT_GT(gold, 2000) << "no coins in flight";
}

// The copied farm gets a field of view out of range. The run must end with status 1, say why
// exactly once, write no picture and leave the store without entries.
TEST_F(ScreenshotTest, BadDataMetWhileTheScriptRunsStopsThePictureAndSavesNothing) {
  ASSERT_EQ(Shell("command -v xvfb-run").status, 0) << "xvfb-run is missing";
  const fs::path assets = dir / "assets";
  // Works on a copy, so the project's own assets stay as they are.
  fs::copy(AMPFIELD_SOURCE_ASSETS, assets, fs::copy_options::recursive);
  const fs::path farm = assets / "scenes" / "Farm.json";
  // Parsing and dumping again removes the optional white space, so the search text below matches
  // however the file is laid out.
  std::string text = nlohmann::json::parse(std::ifstream(farm)).dump();
  const std::string fieldOfView = R"("fieldOfView":50)";
  // Guards the replace below, which needs a valid position, and fails plainly if the scene's value
  // has changed.
  ASSERT_NE(text.find(fieldOfView), std::string::npos);
  text.replace(text.find(fieldOfView), fieldOfView.size(), R"("fieldOfView":-51)");
  std::ofstream(farm, std::ios::trunc) << text;
  const fs::path script = dir / "wait.script";
  std::ofstream(script) << "wait 1\n";
  const fs::path png = dir / "farm.png";

  const ShellRun run =
      Shell("LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s \"-screen 0 1080x1920x24\" " +
            Screenshot(png, 2.0) + " --assets " + assets.string() + " --script " + script.string());
  EXPECT_EQ(run.status, 1) << run.output;
  const std::string message = "VirtualCamera.fieldOfView: -51 is not between 0 and 180 degrees";
  const std::size_t first = run.output.find(message);
  ASSERT_NE(first, std::string::npos) << run.output;
  // Searching on from one character past the first match finds a second copy if there is one.
  EXPECT_EQ(run.output.find(message, first + 1), std::string::npos) << "said twice:\n"
                                                                    << run.output;
  EXPECT_FALSE(fs::exists(png));
  auto store = platform::SqlitePreferenceStore::Open(dir / "data" / "progress.db");
  ASSERT_TRUE(store) << store.Error();
  EXPECT_TRUE(store.Value()->Entries().empty());
}

TEST_F(ScreenshotTest, WithoutADisplayThePictureFailsAndSaysWhy) {
  const fs::path png = dir / "farm.png";
  // Both variables are removed, so the program finds no display even when the tests run on a
  // desktop.
  const ShellRun run = Shell("env -u DISPLAY -u WAYLAND_DISPLAY " + Screenshot(png, 0.5));
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.output.find("xvfb-run"), std::string::npos) << run.output;
  EXPECT_FALSE(fs::exists(png));
}

TEST_F(ScreenshotTest, TheOpenShopPanelShowsItsRowsIconsAndButtons) {
  ASSERT_EQ(Shell("command -v xvfb-run").status, 0)
      << "xvfb-run is missing: bash scripts/install-deps.sh installs it (package xvfb)";
  const fs::path script = dir / "shop.script";
  std::ofstream(script) << "wait-until levelState == Playing 5\nwalk-to Shop 30\nwait 0.5\n";
  const fs::path png = dir / "shop.png";
  const fs::path dump = dir / "state.json";
  const ShellRun run = Shell(
      "LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s \"-screen 0 1080x1920x24\" " +
      Screenshot(png, 6.0) + " --pref ShopLevelBuild=1 --pref Coins=300" + test_support::TutorialDoneArguments() + " --script " +
      script.string() + " --dump-state " + dump.string());
  ASSERT_EQ(run.status, 0) << run.output;
  std::ifstream state(dump);
  ASSERT_TRUE(state) << "no state dump";
  // The pixel boxes below fit the helpers tab only, so the test stops if another panel, or none,
  // is open.
  ASSERT_EQ(nlohmann::json::parse(state)["shop"]["panel"], "helpers");

  Picture picture;
  int channels = 0;
  picture.pixels.reset(stbi_load(png.c_str(), &picture.width, &picture.height, &channels, 3));
  ASSERT_NE(picture.pixels, nullptr) << "not a PNG: " << stbi_failure_reason();
  ASSERT_EQ(picture.width, 540);
  ASSERT_EQ(picture.height, 960);
  // The share of a box's pixels (in the picture's 540 x 960 points) that pass a test.
  auto share = [&picture](int x0, int y0, int x1, int y1, auto test) {
    // Boxes leave out their right and lower edges: 40 to 500 by 830 to 845 is 460 * 15 = 6900
    // pixels, and a share above 0.9 needs more than 6210 hits.
    long hits = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) hits += test(picture.At(x, y));
    return static_cast<double>(hits) / ((x1 - x0) * (y1 - y0));
  };
  auto near = [](int r, int g, int b) {
    // Each channel may be off by up to 19, so near(33, 38, 54) takes a red of 52 but not 53.
    return [r, g, b](const unsigned char* p) {
      return std::abs(p[0] - r) < 20 && std::abs(p[1] - g) < 20 && std::abs(p[2] - b) < 20;
    };
  };
  // A grey has equal channels and can't have 1.8 times as much green as red, so a greyed button
  // scores exactly 0.
  const auto green = [](const unsigned char* p) { return p[1] > 150 && p[1] > p[0] * 1.8; };
  const auto white = [](const unsigned char* p) { return p[0] > 225 && p[1] > 225 && p[2] > 225; };

  EXPECT_GT(share(40, 830, 500, 845, near(33, 38, 54)), 0.9) << "the panel's dark window";
  // The cashier can be bought: its button is green, with its price in white on it.
  EXPECT_GT(share(370, 332, 480, 342, green), 0.9) << "the cashier's buy button";
  // The share is small because the strokes of the digits fill only a little of their box.
  EXPECT_GT(share(390, 345, 460, 370, white), 0.05) << "the price on the button";
  // The helpers' plants are not built: their buttons are greyed.
  EXPECT_EQ(share(370, 440, 480, 488, green), 0.0) << "the first helper's button is not greyed";
  // Each row has an icon: a light tile with a picture on it.
  for (int row = 0; row < 5; ++row) {
    // Rows are 106 points apart, so the five tops are 322, 428, 534, 640 and 746.
    const int top = 322 + row * 106;
    EXPECT_GT(share(54, top, 126, top + 70, near(237, 242, 255)), 0.3) << "row " << row;
    // The tile's own colour has no channel below 218 within its tolerance, so no pixel counts for
    // both checks. An empty tile passes the first and fails this one.
    EXPECT_GT(share(54, top, 126, top + 70, [](const unsigned char* p) {
                return p[0] < 200 || p[1] < 200 || p[2] < 200;
              }),
              0.1)
        << "row " << row << ": an empty tile";
    EXPECT_GT(share(140, top, 330, top + 40, white), 0.02) << "row " << row << ": no name";
  }
  EXPECT_GT(share(455, 165, 495, 205, near(217, 77, 77)), 0.3) << "the close control";
}

}  // namespace
