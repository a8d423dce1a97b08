// The program as a player or a tool starts it: exit codes, messages and the state dump.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/store/sqlite_preference_store.h"
#include "support/program_run.h"
#include "support/temp_folder.h"
#include "support/tutorial_done.h"

namespace {

namespace fs = std::filesystem;
using test_support::ProgramRun;
using test_support::RunProgram;

// Gives each test a folder named after it, so tests running side by side do not share saved
// progress. Runs within one test do share the store under data, and several tests rely on that to
// continue from an earlier run.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = test_support::TempPath(
        "program-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Cleared before the test as well as after it, since a test process that was killed had no
    // chance to tidy up.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  // A missing or broken file makes the parser throw, which fails the test.
  nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
  }
  std::string Headless(const std::string& extra) {
    return "--headless --data-dir " + (dir / "data").string() +
           test_support::TutorialDoneArguments() + " " + extra;
  }
  // Starts the program headless on `script`, dumping to `dump`, in a child process whose error
  // output is dropped; the child's id, or -1.
  pid_t StartScript(const fs::path& script, const fs::path& dump) {
    // Made before the fork so that the child has little left to do but replace itself with the
    // program.
    const std::string data = (dir / "data").string();
    // The caller needs the process id while the program is still running, in order to send it a
    // signal; the caller must also wait for it, or it stays behind as a zombie.
    const pid_t child = fork();
    if (child == 0) {
      freopen("/dev/null", "w", stderr);
      // The argument list ends with a null pointer, cast because a variable argument list does not
      // convert a plain null to a pointer.
      execl(AMPFIELD_PROGRAM, AMPFIELD_PROGRAM, "--headless", "--data-dir", data.c_str(),
            "--script", script.c_str(), "--dump-state", dump.c_str(), static_cast<char*>(nullptr));
      // Reached only when the program could not be started. _exit skips the exit handlers and
      // buffers copied from the test process, which would otherwise run a second time.
      _exit(127);
    }
    return child;
  }
  fs::path dir;
};

TEST_F(ProgramTest, TwoSecondsHeadlessReachPlayingAndTheLevelSurvivesARelaunch) {
  const fs::path dump = dir / "state.json";
  ProgramRun first = RunProgram(Headless("--seconds 2 --dump-state " + dump.string()));
  ASSERT_EQ(first.status, 0) << first.output;
  nlohmann::json state = ReadJson(dump);
  EXPECT_EQ(state["levelState"], "Playing");
  EXPECT_EQ(state["level"], 1);
  EXPECT_NEAR(state["gameTime"].get<double>(), 2.0, 1e-6);
  EXPECT_TRUE(state["prefs"].is_object());

  EXPECT_EQ(state["prefs"]["lastPlayedRandomLevel"], "Farm");

  // The level number is what the store holds, launch after launch.
  {
    // The inner block closes this store before the program opens the same file.
    auto opened = platform::SqlitePreferenceStore::Open(dir / "data" / "progress.db");
    ASSERT_TRUE(opened.Ok()) << opened.Error();
    auto& store = opened.Value();
    store->SetInt("Level", 3);
    ASSERT_TRUE(store->Commit());
  }
  // Two launches, because a number changed while one run shuts down might show only in the next.
  // The level is read both as the game sees it and as it is saved.
  for (int launch = 0; launch < 2; ++launch) {
    ProgramRun again = RunProgram(Headless("--seconds 2 --dump-state " + dump.string()));
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_EQ(ReadJson(dump)["level"], 3);
    EXPECT_EQ(ReadJson(dump)["prefs"]["Level"], 3);
  }
}

// Reads the raw bytes, so two texts are equal only if the files are identical. A file that cannot
// be opened gives an empty string.
std::string FileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// How often `part` occurs in `text`.
int Occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  // The search goes on one character after a match, not after its end, so overlapping matches
  // count: "aa" occurs twice in "aaa".
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

TEST_F(ProgramTest, BrokenDataStopsTheRunWithAMessageSayingWhereAndLeavesProgressAlone) {
  // A healthy run first, to have saved progress whose bytes the broken runs must leave unchanged.
  ASSERT_EQ(RunProgram(Headless("--seconds 1")).status, 0);
  const fs::path progress = dir / "data" / "progress.db";
  const std::string saved = FileText(progress);
  const fs::path script = dir / "wait.script";
  std::ofstream(script) << "wait 2\n";
  // Every way of running the game stops alike. On a fresh store (and without --pref, which
  // writes before start-up by design) anything such a run saved would show.
  const std::string modes[] = {"--seconds 2", "--script " + script.string(), "--autoplay 0.05"};
  const fs::path fresh = dir / "fresh";

  // One way to break a scene file and the message it must lead to. The message names the file,
  // then usually the object and the field, so that whoever edits the data can find the place.
  struct Breakage {
    const char* file;     // in scenes/
    const char* replace;  // the text to replace; empty: the whole file
    const char* with;
    const char* message;
  };
  const Breakage breakages[] = {
      {"Farm.json", "",
       R"({"objects": [{"name": "Level", "components": [{"type": "LevelController", "_keys": 5}]}]})",
       "scenes/Farm.json: /Level: LevelController._keys: expected a reference"},
      {"MainScene.json", R"("SceneName":"Farm")", R"("SceneName":"Farmland")",
       "scenes/MainScene.json: /Hub/LevelSystem: LevelSystem.levels[0].SceneName: scene "
       "'Farmland' is not in the build list"},
      {"Farm.json", R"("fieldOfView":50)", R"("fieldOfView":-51)",
       "scenes/Farm.json: /GameplayCamera: VirtualCamera.fieldOfView: -51 is not between 0 and "
       "180 degrees"},
      // A second plant by the first one's name: their panels would share saved progress.
      {"Farm.json", R"("template":"Windmill"}])",
       R"("template":"Windmill"},{"name":"SolarField1","template":"SolarField"}])",
       "scenes/Farm.json: /Farm/PowerPlants/SolarField1/AdditionalPanels: "
       "AdditionalPanelsController._additionalPowerPlants[0]: the panels "
       "/Farm/PowerPlants/SolarField1/AdditionalPanels/Panel1 and "
       "/Farm/PowerPlants/SolarField1/AdditionalPanels/Panel1 would keep their saved progress "
       "under the same keys"},
      {"MainScene.json", R"({"type":"BootstrapInstaller"},)", "",
       "scenes/MainScene.json: /Hub/LevelSystem: Rodizirezar::Core::LevelSystem needs "
       "Rodizirezar::Core::LevelManager, but nothing binds it"},
      // Scenes without what start-up runs on, which would wait in the preloader for ever.
      {"Preloader.json", "", R"({"objects": [{"name": "Preloader"}]})",
       "scenes/Preloader.json: the preloader scene needs exactly one active PreloaderManager, "
       "found 0"},
      {"Preloader.json", R"("name":"Preloader"})", R"("active":false,"name":"Preloader"})",
       "scenes/Preloader.json: the preloader scene needs exactly one active PreloaderManager, "
       "found 0"},
      {"MainScene.json", "", R"({"objects": []})",
       "scenes/MainScene.json: the hub scene needs exactly one active LevelManager, found 0"},
  };
  for (const Breakage& broken : breakages) {
    // Names the case in a failure, since all of them share the assertions below.
    SCOPED_TRACE(broken.message);
    // A copy of the project's data with one thing broken.
    const fs::path assets = dir / "assets";
    // Copied anew for each case, so that one breakage does not carry over into the next.
    fs::remove_all(assets);
    fs::copy(AMPFIELD_SOURCE_ASSETS, assets, fs::copy_options::recursive);
    const fs::path scene = assets / "scenes" / broken.file;
    std::string text = FileText(scene);
    if (*broken.replace) {
      // Found in the compact form, so the data's formatting does not matter.
      nlohmann::json json = nlohmann::json::parse(text);
      // dump() without arguments writes no spaces and puts keys in alphabetical order. The texts
      // to replace must be written that way, for example "active" before "name".
      text = json.dump();
      const std::size_t at = text.find(broken.replace);
      // Without this check, a change to the project's data could leave the copy whole, and the
      // failure would then seem to lie in the program.
      ASSERT_NE(at, std::string::npos) << broken.replace << " is not in " << broken.file;
      // Replaces the first match alone; later ones stay as they are.
      text.replace(at, std::string(broken.replace).size(), broken.with);
    } else {
      text = broken.with;
    }
    // The temporary stream is closed at the end of this statement, so the broken scene is on disk
    // before the program starts.
    std::ofstream(scene, std::ios::trunc) << text;

    ProgramRun run = RunProgram(Headless("--seconds 2 --assets " + assets.string()));
    EXPECT_EQ(run.status, 1);
    // Exactly once: an error printed both where it is found and where it is handled would count
    // twice.
    EXPECT_EQ(Occurrences(run.output, broken.message), 1) << run.output;
    // Compares bytes rather than entries, so even saving the same values again in another form
    // would fail.
    EXPECT_EQ(FileText(progress), saved);

    for (const std::string& mode : modes) {
      SCOPED_TRACE(mode);
      // Removed before each mode, so an entry found afterwards must come from the run just made.
      fs::remove_all(fresh);
      ProgramRun fromFresh = RunProgram("--headless --data-dir " + fresh.string() + " --assets " +
                                        assets.string() + " " + mode);
      EXPECT_EQ(fromFresh.status, 1);
      EXPECT_EQ(Occurrences(fromFresh.output, broken.message), 1) << fromFresh.output;
      auto store = platform::SqlitePreferenceStore::Open(fresh / "progress.db");
      ASSERT_TRUE(store) << store.Error();
      // The store itself may exist, but it must not hold a single key.
      EXPECT_TRUE(store.Value()->Entries().empty());
    }
  }
}

TEST_F(ProgramTest, ADamagedSaveIsReportedAndKept) {
  fs::create_directories(dir / "data");
  // Plain text where the database should be: SQLite knows its files by their header and refuses
  // this one.
  std::ofstream(dir / "data" / "progress.db") << "this is not a database, but somebody's progress";
  ProgramRun run = RunProgram(Headless("--seconds 1"));
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.output.find("progress.db"), std::string::npos) << run.output;
  std::ifstream in(dir / "data" / "progress.db");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Replacing an unreadable save with an empty one would let the game start but destroy what might
  // still be rescued.
  EXPECT_EQ(text, "this is not a database, but somebody's progress");
}

// Status 2 is for arguments that are refused before the game runs, apart from 1 for broken data
// and 3 for a script that fails while running.
TEST_F(ProgramTest, ImpossibleArgumentsAreRefusedWithTheOptionNamed) {
  // nan, inf and 0x10 are texts that common number parsers accept. 1e308 is finite but beyond the
  // limit, and 3000000000 exceeds the largest 32-bit int, 2147483647. MainScene does exist in the
  // data but is no level, so it is refused like an unknown name.
  const struct {
    std::string arguments, message;
  } cases[] = {
      {"--seconds nan", "--seconds: expected a number of seconds"},
      {"--seconds inf", "--seconds: expected a number of seconds"},
      {"--seconds -1", "--seconds: expected seconds between 0 and"},
      {"--seconds 1e308", "--seconds: expected seconds between 0 and"},
      {"--seconds 0x10", "--seconds: expected a number of seconds, found '0x10'"},
      {"--frames", "The following argument was not expected: --frames"},
      {"--seconds", "--seconds: 1 required"},
      {"--script " + dir.string(), "--script: File is actually a directory"},
      {"--script " + (dir / "missing.script").string(), "--script: File does not exist"},
      {"--pref Helper1LevelOpen", "--pref Helper1LevelOpen: expected KEY=VALUE"},
      {"--pref =1", "--pref =1: the key is empty"},
      {"--pref Coins=3000000000", "3000000000 is too large for an int"},
      {"--level Nope",
       "--level Nope: the build list has no level scene of that name (its level "
       "scenes: Farm"},  // the showcase levels follow
      {"--level MainScene", "--level MainScene: the build list has no level scene"},
  };
  for (const auto& bad : cases) {
    ProgramRun run = RunProgram(Headless(bad.arguments));
    EXPECT_EQ(run.status, 2) << bad.arguments;
    EXPECT_NE(run.output.find(bad.message), std::string::npos) << bad.arguments << "\n"
                                                               << run.output;
  }
  // The cases share one data folder, so this single check covers all of them.
  EXPECT_FALSE(fs::exists(dir / "data" / "progress.db")) << "nothing is saved for a refused run";
}

TEST_F(ProgramTest, ASignalMidScriptSavesDumpsAndExitsWithTheSignalsStatus) {
  const fs::path script = dir / "long.script";
  const fs::path playing = dir / "playing.json";
  // The dump in the middle is the sign the test waits for: the file appears once the level is up
  // and just before the wait that the signal has to interrupt.
  std::ofstream(script) << "wait-until levelState == Playing 5\ndump " << playing.string()
                        << "\nwait 100000\n";
  const fs::path dump = dir / "stopped.json";
  const pid_t child = StartScript(script, dump);
  ASSERT_GE(child, 0);
  // The script's dump before its long wait says the level is up and the wait has begun.
  for (int i = 0; i < 6000 && !fs::exists(playing); ++i) usleep(10'000);
  // After 6000 looks 10 ms apart, about a minute, the test gives up. The child is killed and
  // waited for first, or it would go on running through its long wait.
  if (!fs::exists(playing)) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    FAIL() << "the script never reached its long wait";
  }
  kill(child, SIGTERM);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // True only if the program ended by itself. A process that did not handle SIGTERM would be ended
  // by the signal instead.
  ASSERT_TRUE(WIFEXITED(status));
  // 128 plus the signal's number, 143 for SIGTERM, is how shells report a process ended by a
  // signal.
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
  const nlohmann::json state = ReadJson(dump);
  EXPECT_EQ(state["levelState"], "Playing");
  // Less than the script's wait, so the run was cut short and did not finish on its own.
  EXPECT_LT(state["gameTime"].get<double>(), 100000.0);
  EXPECT_EQ(state["prefs"]["lastPlayedRandomLevel"], "Farm");  // written as the level closed
}

// The script comes through a pipe that is held open after the signal, so the signal surely
// arrives while the program is still reading it, before anything is played.
TEST_F(ProgramTest, ASignalWhileTheScriptIsReadStillEndsTheRunAsAStop) {
  const fs::path script = dir / "script.fifo";
  // A named pipe gives the test control over when the script ends: the reader sees no end of file
  // while the writing end is open.
  ASSERT_EQ(mkfifo(script.c_str(), 0600), 0);
  const fs::path dump = dir / "stopped.json";
  const pid_t child = StartScript(script, dump);
  ASSERT_GE(child, 0);
  // Opening the writing end waits until the program opens the script to read it.
  const int writer = open(script.c_str(), O_WRONLY);
  ASSERT_GE(writer, 0);
  const std::string text = "wait-until levelState == Playing 5\nwait 100000\n";
  // The text is far smaller than a pipe's buffer, so one write takes all of it.
  ASSERT_EQ(write(writer, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  // The order matters: the signal goes out while the pipe is still open, and closing it afterwards
  // lets a program that is blocked on reading carry on and notice the stop.
  kill(child, SIGTERM);
  close(writer);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
  // The script is complete and would have run for a long time. A game time of zero shows that the
  // stop was kept until reading ended, and that a dump is written even when nothing was played.
  EXPECT_EQ(ReadJson(dump)["gameTime"], 0.0);
}

// The second run may write no file larger than 1 KB (the store is 12 KB, so its save fails even
// for root); its dump goes to standard output, a pipe.
TEST_F(ProgramTest, ProgressThatCouldNotBeSavedFailsTheRunAndTheDumpListsIt) {
  // An ordinary run creates the store at full size, so the limited run below has an existing file
  // to write to.
  ASSERT_EQ(RunProgram(Headless("--seconds 1")).status, 0);
  // Unloading batteries changes what the storage saves.
  const fs::path script = dir / "unload.script";
  // Picks up batteries at the plant, carries them to the storage and waits until the hands are
  // empty, so there is a change to save when the run ends.
  std::ofstream(script) << "wait-until levelState == Playing 5\nwait 5\nwalk-to SolarField1 30\n"
                           "wait 2\nwalk-to Storage 30\nwait-until player.carried == 0 10\n";
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  const std::string data = (dir / "data").string();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Soft and hard limit are both 1024 bytes. The limit survives the exec and so does an ignored
    // signal, whereas a handler function would be reset.
    const rlimit small{1024, 1024};
    setrlimit(RLIMIT_FSIZE, &small);
    signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the process
    // The option "--dump-state -" writes to standard output, which now leads into the pipe. Error
    // output is dropped so that messages cannot mix with the JSON.
    dup2(out[1], STDOUT_FILENO);
    freopen("/dev/null", "w", stderr);
    execl(AMPFIELD_PROGRAM, AMPFIELD_PROGRAM, "--headless", "--data-dir", data.c_str(), "--script",
          script.c_str(), "--dump-state", "-", static_cast<char*>(nullptr));
    _exit(127);
  }
  // The parent's copy of the writing end has to go, or the read below would wait for ever for an
  // end of file.
  close(out[1]);
  std::string text;
  char buffer[4096];
  // Reads to the end before waiting for the child: a dump larger than the pipe's buffer would
  // otherwise block the child on writing while the parent waits for it.
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  close(out[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 0);
  // The whole output is parsed as one document, so anything else printed to standard output fails
  // the test here.
  const nlohmann::json state = nlohmann::json::parse(text);
  ASSERT_TRUE(state.contains("unsaved")) << text;
  // A failed save must show in the exit status and also name what was lost.
  EXPECT_FALSE(state["unsaved"].empty());
}

TEST_F(ProgramTest, WithoutAWindowTheProgramPointsToHeadless) {
  ProgramRun run = RunProgram("--data-dir " + (dir / "data").string());
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
}

}  // namespace

namespace {

// Keeps two failures apart: an expectation that does not hold ends with 3 after the script has run
// up to it, while an unknown command ends with 2.
TEST_F(ProgramTest, AScriptRunsAndAFailedExpectationNamesItsLine) {
  const fs::path good = dir / "good.script";
  std::ofstream(good)
      << "# start\nwait 1\nexpect levelState == Playing\nwait-until gameTime >= 1.5 5\n"
         "dump "
      << (dir / "mid.json").string() << "\n";
  ProgramRun ok = RunProgram(Headless("--script " + good.string()));
  EXPECT_EQ(ok.status, 0) << ok.output;
  EXPECT_EQ(ReadJson(dir / "mid.json")["levelState"], "Playing");

  const fs::path bad = dir / "bad.script";
  std::ofstream(bad) << "wait 1\n\nexpect coins > 1000000\n";
  ProgramRun failed = RunProgram(Headless("--script " + bad.string()));
  EXPECT_EQ(failed.status, 3);
  EXPECT_NE(failed.output.find(bad.string() + ":3: expected coins > 1000000, actual 50"),
            std::string::npos)
      << failed.output;

  // Writing to the same path replaces the earlier script.
  std::ofstream(bad) << "wait 1\nfly 3\n";
  ProgramRun unparsable = RunProgram(Headless("--script " + bad.string()));
  EXPECT_EQ(unparsable.status, 2);
  EXPECT_NE(unparsable.output.find(":2: unknown command 'fly'"), std::string::npos)
      << unparsable.output;
}

// These scripts parse without error; what is wrong is the order of the touches, which shows only
// when they run. That is why the status is 3 and not 2.
TEST_F(ProgramTest, AFingerPressedTwiceOrLiftedWhileUpFailsTheScriptOnItsLine) {
  const fs::path bad = dir / "fingers.script";
  // The first two fail on their second line, after a proper touch of the first finger. The last
  // one fails at once, since a drag needs a finger already down.
  struct Case {
    const char* script;
    const char* message;
  } cases[] = {{"touch 0.5 0.5\ntouch 0.5 0.5\n", ":2: the first finger is down already"},
               {"touch 0.5 0.5\nrelease2\n", ":2: the second finger is not down"},
               {"drag 0.5 0.5\n", ":1: the first finger is not down (touch first)"}};
  for (const Case& c : cases) {
    std::ofstream(bad) << c.script;
    ProgramRun run = RunProgram(Headless("--level ShowcaseInterface --script " + bad.string()));
    EXPECT_EQ(run.status, 3) << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
  }
}

TEST_F(ProgramTest, LevelStepsDriveTheLevelOfTheChosenSceneAndARefusedOneFailsTheScript) {
  const fs::path script = dir / "level.script";
  const fs::path mid = dir / "mid.json";
  std::ofstream(script) << "wait-until levelState == Playing 5\nlevel pause\n"
                           "expect levelState == Paused\nlevel resume\nlevel progress 0.5\n"
                           "dump "
                        << mid.string() << "\nlevel next\nwait-until levelState == Playing 5\n"
                           "expect level == 2\nlevel lose\nexpect levelState == Lost\n"
                           "level pause\n";
  ProgramRun run = RunProgram(Headless("--level Farm --script " + script.string()));
  EXPECT_EQ(run.status, 3) << run.output;
  EXPECT_NE(run.output.find(script.string() +
                            ":12: cannot pause the level: it is Lost, not Playing"),
            std::string::npos)
      << run.output;
  // This dump was written on the sixth line, after the resume and before the move to the next
  // level, so it shows the first level Playing although the run later ends in Lost.
  const nlohmann::json state = ReadJson(mid);
  EXPECT_EQ(state["levelState"], "Playing");
  // The whole list is compared: the hub and the chosen level are loaded, and no preloader scene
  // remains.
  EXPECT_EQ(state["scenes"], nlohmann::json::array({"MainScene", "Farm"}));
}

}  // namespace
