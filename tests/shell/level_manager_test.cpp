/*
 * Drives a level manager through its states and checks which events it raises, in what order and
 * in which state, and which level number reaches the preferences. The fixture's recorders all
 * append to one shared list, with entries such as "Pause@Playing". A test makes its requests, then
 * Take hands over the list and empties it, so a comparison covers just what happened since the
 * previous Take. Tests about the stored level create a further manager, because the fixture's own
 * one exists before they can change the preferences.
 */
#include "shell/level_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "support/engine_fixture.h"

using Rodizirezar::Core::LevelManager;
using State = LevelManager::LevelStateType;

namespace {

class LevelManagerTest : public platform::test::EngineFixture {
 protected:
  void SetUp() override {
    // Keeps the first frame from initialising the manager, so no Init event appears unless a test
    // causes it.
    LevelManager::PauseInitialisationDueToPreloading = true;
    OpenScene("Hub", [this](platform::Scene& scene) {
      manager = scene.CreateObject("LevelManager")->AddComponent<LevelManager>();
    });
    // Every event, tagged with the state at the moment it is raised.
    auto record = [this](const char* name) {
      // The name is captured by value because the lambda outlives the call to record. The state is
      // read when the event fires, which is what makes the order of state change and event
      // visible.
      return [this, name] {
        events.push_back(std::string(name) + "@" + LevelStateName(manager->LevelState()));
      };
    };
    subs.push_back(manager->OnLevelInit.Subscribe(record("Init")));
    subs.push_back(manager->OnLevelAwake.Subscribe(record("Awake")));
    subs.push_back(manager->OnLevelStart.Subscribe(record("Start")));
    subs.push_back(manager->OnLevelPause.Subscribe(record("Pause")));
    subs.push_back(manager->OnLevelResume.Subscribe(record("Resume")));
    subs.push_back(manager->OnLevelWin.Subscribe(record("Win")));
    subs.push_back(manager->OnLevelLose.Subscribe(record("Lose")));
    subs.push_back(manager->OnLevelComplete.Subscribe(record("Complete")));
    subs.push_back(manager->OnLevelChange().Subscribe(record("LevelChange")));
    // This event passes the new state itself, so its entries have the form "State:Won" with no "@"
    // part.
    subs.push_back(manager->OnLevelStateChanged.Subscribe(
        [this](State s) { events.push_back(std::string("State:") + LevelStateName(s)); }));
  }
  std::vector<std::string> Take() { return std::exchange(events, {}); }

  LevelManager* manager = nullptr;
  std::vector<std::string> events;
  std::vector<platform::Subscription> subs;
};

TEST_F(LevelManagerTest, EventsFollowTheFixedOrderAroundOneLevel) {
  manager->Initialize();
  manager->StartLevel();
  manager->PauseLevel();
  manager->ResumeLevel();
  manager->WinLevel();
  manager->CompleteLevel();
  // Start, Pause and Resume fire before the state changes and so show the old one, while Win fires
  // after it and shows Won. Completing returns to NotPlaying first, then announces the new level
  // and initialises it.
  EXPECT_EQ(Take(), (std::vector<std::string>{
                        "Init@NotPlaying", "Awake@NotPlaying", "Start@NotPlaying", "State:Playing",
                        "Pause@Playing", "State:Paused", "Resume@Paused", "State:Playing",
                        "State:Won", "Win@Won", "Complete@Won", "State:NotPlaying",
                        "LevelChange@NotPlaying", "Init@NotPlaying"}));
  EXPECT_EQ(manager->Level(), 2);
  EXPECT_EQ(prefs.GetInt("Level"), 2);
}

TEST_F(LevelManagerTest, IllegalRequestsChangeNothing) {
  // Must exist before the requests, as it has to capture the warnings they cause.
  platform::LogCapture log;
  manager->PauseLevel();
  manager->ResumeLevel();
  manager->WinLevel();
  manager->LoseLevel();
  EXPECT_TRUE(Take().empty());
  // Four refused requests give two warnings: pausing and resuming complain, winning and losing are
  // ignored silently.
  EXPECT_EQ(log.Messages(platform::LogLevel::Warning),
            (std::vector<std::string>{
                "The game has not been stopped. You can only stop the game during the game!!!",
                "The game has not been restarted. You can only resume the game by pausing!!!"}));
}

TEST_F(LevelManagerTest, StartLevelOutsideNotPlayingDoesNothing) {
  const std::vector<std::pair<State, std::function<void()>>> cases = {
      {State::Playing, [&] { manager->StartLevel(); }},
      {State::Paused, [&] { manager->StartLevel(), manager->PauseLevel(); }},
      {State::Won, [&] { manager->StartLevel(), manager->WinLevel(); }},
      {State::Lost, [&] { manager->StartLevel(), manager->LoseLevel(); }},
  };
  for (const auto& [state, reach] : cases) {
    // Brings the manager back to NotPlaying from the state the previous case left. In the first
    // case it is there already.
    manager->CompleteLevel();
    reach();
    ASSERT_EQ(manager->LevelState(), state);
    // Drops the events of getting into the state, so only the second StartLevel is judged.
    Take();
    manager->StartLevel();
    EXPECT_TRUE(Take().empty()) << LevelStateName(state);
    EXPECT_EQ(manager->LevelState(), state);
  }
}

TEST_F(LevelManagerTest, LosingKeepsTheLevelAndCancelsAScheduledAdvance) {
  manager->StartLevel();
  // With false the advance is only scheduled and waits for completion, which gives the loss a
  // chance to cancel it.
  manager->GoToNextLevel(false);
  manager->LoseLevel();
  Take();
  manager->CompleteLevel();
  // No LevelChange entry: the same level is initialised again.
  EXPECT_EQ(Take(),
            (std::vector<std::string>{"Complete@Lost", "State:NotPlaying", "Init@NotPlaying"}));
  EXPECT_EQ(manager->Level(), 1);
}

TEST_F(LevelManagerTest, CompletingWhileNotPlayingRaisesNoStateChange) {
  manager->CompleteLevel();
  // The state is NotPlaying before and after, so there is no "State:" entry between the two
  // events.
  EXPECT_EQ(Take(), (std::vector<std::string>{"Complete@NotPlaying", "Init@NotPlaying"}));
}

TEST_F(LevelManagerTest, LevelNumberRefusesValuesBelowOne) {
  // From level 1 this would lead to 0, which is refused without an event or a write to the store.
  manager->GoToPreviousLevelImmediate();
  EXPECT_EQ(manager->Level(), 1);
  EXPECT_FALSE(prefs.HasKey("Level"));
  EXPECT_TRUE(Take().empty());
  manager->GoToLevelImmediate(5);
  EXPECT_EQ(manager->Level(), 5);
  // Progress is clamped to the range 0 to 1, unlike the level number, where a bad value is
  // refused.
  manager->SetProgress(1.5f);
  EXPECT_FLOAT_EQ(manager->Progress(), 1.0f);
  manager->SetProgress(-2.0f);
  EXPECT_FLOAT_EQ(manager->Progress(), 0.0f);
}

TEST_F(LevelManagerTest, TheLastLevelAnIntCountsStaysTheLevel) {
  constexpr int kLast = std::numeric_limits<int>::max();
  manager->GoToLevelImmediate(kLast);
  Take();
  // One more would overflow the int, so the request is dropped: same level, same stored value, no
  // event.
  manager->GoToNextLevelImmediate();
  EXPECT_EQ(manager->Level(), kLast);
  EXPECT_EQ(prefs.GetInt("Level"), kLast);
  EXPECT_TRUE(Take().empty());
}

// A stored level below 1 is none the tracker would write: it has no level scene, and the game
// plays level 1 instead and says so, leaving the stored value until the level next changes.
TEST_F(LevelManagerTest, AStoredLevelBelowOnePlaysLevelOneAndSaysSo) {
  // Zero is the nearest invalid value and the minimum int the farthest.
  for (const int stored : {0, -1, std::numeric_limits<int>::min()}) {
    SCOPED_TRACE(stored);
    prefs.SetInt("Level", stored);
    // A new capture for each value, so a warning from an earlier pass cannot satisfy the check.
    platform::LogCapture log;
    auto* other = OpenScene("Other" + std::to_string(stored),
                            [](platform::Scene& scene) {
                              scene.CreateObject("M")->AddComponent<LevelManager>();
                            })
                      .Find("M")
                      ->GetComponent<LevelManager>();
    EXPECT_EQ(other->Level(), 1);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "\"Level\" is " + std::to_string(stored)))
        << ::testing::PrintToString(log.Messages(platform::LogLevel::Warning));
    EXPECT_EQ(prefs.GetInt("Level"), stored);
    // Counts on from the level played, not the stored one: 1 + 1 = 2, even when the store held -1.
    other->GoToNextLevelImmediate();
    EXPECT_EQ(prefs.GetInt("Level"), 2);
  }
}

TEST_F(LevelManagerTest, AWonLevelQuitBeforeCompletionStartsTheNextLaunchOneLevelOn) {
  manager->StartLevel();
  manager->WinLevel();
  engine->Quit();
  // The advance is in the store although CompleteLevel was never called.
  EXPECT_EQ(prefs.GetInt("Level"), 2);
}

TEST_F(LevelManagerTest, FirstFrameInitialisesOnlyWhenThePreloaderDoesNot) {
  Step();
  EXPECT_TRUE(Take().empty());  // the preloader's flag is set
  EXPECT_EQ(engine->Time().targetFrameRate, 60);

  LevelManager::PauseInitialisationDueToPreloading = false;
  // A second manager is needed because the fixture's one has already spent its first frame with
  // the flag set.
  auto* second = OpenScene("Other",
                           [](platform::Scene& scene) {
                             scene.CreateObject("M")->AddComponent<LevelManager>();
                           })
                     .Find("M")
                     ->GetComponent<LevelManager>();
  int inits = 0;
  // Subscribing after the scene has opened is early enough, since initialisation waits for the
  // next frame.
  auto sub = second->OnLevelInit.Subscribe([&] { ++inits; });
  Step();
  EXPECT_EQ(inits, 1);
  // The flag is static and would stay cleared after this test.
  LevelManager::PauseInitialisationDueToPreloading = true;
}

TEST_F(LevelManagerTest, StoredLevelIsReadWhenTheManagerIsCreated) {
  // Stored before the scene opens, because the manager reads its level on creation.
  prefs.SetInt("Level", 7);
  auto* other = OpenScene("Other",
                          [](platform::Scene& scene) {
                            scene.CreateObject("M")->AddComponent<LevelManager>();
                          })
                    .Find("M")
                    ->GetComponent<LevelManager>();
  EXPECT_EQ(other->Level(), 7);
}

}  // namespace
