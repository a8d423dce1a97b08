// The skins manager: the skin for a level, changes by level, index and process, and blends.

#include "skins/skins_manager.h"

#include <gtest/gtest.h>

#include "skins_fixture.h"

namespace {

using namespace skins_test;
using Process = SkinsManager::SkinChangeProcessType;

// Runs a SkinsManager in a small hub scene and checks which skin it picks and what its listeners
// hear. The usual path is OpenHub, one Step in which the manager activates the skin for the stored
// level, and then a change by level, index, process or a new list. The active skin switches at
// once, while the lerping skin moves towards it over the lerp time. OpenHub copies the fixture's
// skins, lerp time and levels per skin into the manager, so a test sets them before that call.
class SkinsManagerTest : public SkinsFixture {
 protected:
  // Every raise of both events, as "active:R G B" or "blend:R G B" of the background colour.
  void Record() {
    // Both handlers capture this by value, because they run after Record has returned and a
    // reference to the local would dangle.
    auto describe = [](const char* kind, const std::shared_ptr<Skin>& skin) {
      const glm::vec4 c = skin->GetColor(kBackground);
      char text[64];
      std::snprintf(text, sizeof text, "%s:%g %g %g", kind, c.r, c.g, c.b);
      return std::string(text);
    };
    subs.push_back(manager->OnActiveSkinChange.Subscribe(
        [this, describe](std::shared_ptr<Skin> s) { events.push_back(describe("active", s)); }));
    subs.push_back(manager->OnLerpingSkinChange.Subscribe(
        [this, describe](std::shared_ptr<Skin> s) { events.push_back(describe("blend", s)); }));
  }
  // Hands over the log and leaves it empty, so a later call gives only what was raised since.
  std::vector<std::string> Take() { return std::exchange(events, {}); }

  std::vector<std::string> events;
  // TearDown destroys the engine before the test object goes, so these outlive the manager they
  // came from.
  std::vector<platform::Subscription> subs;
};

TEST_F(SkinsManagerTest, TheSkinIndexFollowsTheLevelRoundTheList) {
  skinAssets.push_back(MakeSkin(registry, kWhite, kWhite));  // four skins
  levelsPerSkin = 3;
  OpenHub();
  // Levels count from 1: level 10 gives (10 - 1) / 3 = 3, and level 13 gives 12 / 3 = 4, which
  // wraps round four skins to 0.
  struct Case {
    int level, index;
  } cases[] = {{1, 0}, {3, 0}, {4, 1}, {6, 1}, {10, 3}, {12, 3}, {13, 0}};
  for (const Case& c : cases) EXPECT_EQ(manager->GetSkinIndexForLevel(c.level), c.index) << c.level;

  manager->SetLevelsPerSkin(0);  // no division: every level shows skin 0
  EXPECT_EQ(manager->GetSkinIndexForLevel(5), 0);
  manager->SetLevelsPerSkin(1);
  // Level 0 comes out as -1, and since % keeps the sign in C++, the result has to be wrapped to
  // stay inside the list.
  EXPECT_EQ(manager->GetSkinIndexForLevel(0), 3);  // before level 1: counted from the end
}

TEST_F(SkinsManagerTest, TheFirstActivationOnlyAnnouncesTheSkinForTheStoredLevel) {
  prefs.SetInt("Level", 4);  // with three skins: skin 0 again
  OpenHub();
  // Subscribing has to wait for OpenHub to create the manager but come before the first Step,
  // which raises the event.
  Record();
  Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"active:1 0 0"}));
  EXPECT_EQ(manager->SelectedSkinIndex(), 0);
  EXPECT_FALSE(manager->IsBlending());
}

TEST_F(SkinsManagerTest, ALevelChangeBlendsIntoTheNextSkinOverTheLerpTime) {
  OpenHub();
  Step();
  Record();
  // Level 2 with one level per skin is index 1, the green skin. The first blend is still all red
  // because it is taken at the very start.
  levelManager->SetLevel(2);
  // The first blend step is heard before the change itself.
  EXPECT_EQ(Take(), (std::vector<std::string>{"blend:1 0 0", "active:0 1 0"}));
  EXPECT_TRUE(manager->IsBlending());
  // Thirty frames are about half of the one-second blend; the 0.02 allowed is a little more than
  // one frame's share of 1/60.
  Step(30);
  const glm::vec4 halfway = manager->LerpingSkin()->GetColor(kBackground);
  EXPECT_NEAR(halfway.r, 0.5f, 0.02f);
  EXPECT_NEAR(halfway.g, 0.5f, 0.02f);
  // With the 30 before, this makes 61 frames, one past the full second, and the blend must then
  // equal the target exactly.
  Step(31);
  EXPECT_FALSE(manager->IsBlending());
  EXPECT_EQ(manager->LerpingSkin()->GetColor(kBackground), kGreen);
  EXPECT_EQ(manager->ActiveSkin()->GetColor(kBackground), kGreen);
}

TEST_F(SkinsManagerTest, WithoutLerpTimeAChangeBlendsOnceStraightToTheTarget) {
  lerpTime = 0.0f;
  OpenHub();
  Step();
  Record();
  manager->ChangeSkin(2);
  EXPECT_EQ(Take(), (std::vector<std::string>{"blend:0 0 1", "active:0 0 1"}));
}

TEST_F(SkinsManagerTest, ProcessTypesStepRoundTheListAndNoSkinsChangeNothing) {
  lerpTime = 0.0f;
  OpenHub();
  Step();
  // From skin 0 a step back wraps to 2, the last of three, and a step forward from there wraps to
  // 0.
  manager->ChangeSkin(Process::Decremental);
  EXPECT_EQ(manager->SelectedSkinIndex(), 2);
  manager->ChangeSkin(Process::Incremental);
  EXPECT_EQ(manager->SelectedSkinIndex(), 0);
  // -4 wraps round three skins as -4 + 6 = 2.
  manager->ChangeSkin(-4);  // a negative index counts from the end
  EXPECT_EQ(manager->SelectedSkinIndex(), 2);
  // A random pick has no expected value, so ten draws check only that the index stays in the list.
  for (int i = 0; i < 10; ++i) {
    manager->ChangeSkin(Process::Random);
    EXPECT_GE(manager->SelectedSkinIndex(), 0);
    EXPECT_LT(manager->SelectedSkinIndex(), 3);
  }

  const auto active = manager->ActiveSkin();
  manager->EditSkins().clear();  // the active skin lives on with its holders
  // With no skins there is no count to wrap an index by, and a remainder by zero is undefined, so
  // both calls must leave the active skin alone.
  manager->ChangeSkin(Process::Incremental);
  manager->ChangeSkin(1);
  EXPECT_EQ(manager->ActiveSkin(), active);
  EXPECT_EQ(manager->GetSkinForLevel(1), nullptr);
}

TEST_F(SkinsManagerTest, AChangeDuringABlendStartsAgainFromTheSkinThatWasActive) {
  OpenHub();
  Step();
  manager->ChangeSkin(1);  // red to green
  Step(30);
  const glm::vec4 shown = manager->LerpingSkin()->GetColor(kBackground);
  // Keeps the blended skin itself beside a copy of its colour. Were the next blend written into
  // the same object, this one would turn green with it.
  const auto held = manager->LerpingSkin();
  manager->ChangeSkin(2);  // now to blue, from green rather than the half-blended red-green
  EXPECT_EQ(manager->LerpingSkin()->GetColor(kBackground), kGreen);
  EXPECT_EQ(held->GetColor(kBackground), shown);  // a skin handed out stays valid
  Step(30);
  const glm::vec4 halfway = manager->LerpingSkin()->GetColor(kBackground);
  EXPECT_NEAR(halfway.g, 0.5f, 0.02f);
  EXPECT_NEAR(halfway.b, 0.5f, 0.02f);
  // Neither green nor blue has any red, so the slightest trace would mean the blend had started
  // from the half-mixed colour.
  EXPECT_EQ(halfway.r, 0.0f);
  Step(31);
  EXPECT_EQ(manager->LerpingSkin()->GetColor(kBackground), kBlue);
}

TEST_F(SkinsManagerTest, AssigningTheListSelectsItsFirstSkin) {
  OpenHub();
  Step();
  // Moves off index 0 first, so that the 0 at the end shows a real reset.
  manager->ChangeSkin(2);
  auto only = std::make_shared<Skin>(MakeSkin(registry, kGreen, kGreen));
  manager->SetSkins({only});
  // The pointers are compared: the manager uses the very skin it was given, not a copy.
  EXPECT_EQ(manager->ActiveSkin(), only);
  EXPECT_EQ(manager->SelectedSkinIndex(), 0);
}

TEST_F(SkinsManagerTest, AnEmptyListNeverActivatesASkin) {
  skinAssets.clear();
  OpenHub();
  Step();
  levelManager->SetLevel(2);
  manager->ChangeSkin(Process::Random);
  EXPECT_EQ(manager->ActiveSkin(), nullptr);
  // An empty list also gives index 0, although there is no skin there, so the index alone must not
  // be used to reach into the list.
  EXPECT_EQ(manager->GetSkinIndexForLevel(3), 0);
}

TEST_F(SkinsManagerTest, TheLevelListenerIsRemovedWhenTheManagerIsDestroyed) {
  OpenHub();
  Step();
  // Counted after the manager's first frame and compared by difference, so other listeners on the
  // level manager do not matter.
  const std::size_t listening = levelManager->OnLevelChange().HandlerCount();
  engine->Destroy(&manager->Object());
  Step();
  EXPECT_EQ(levelManager->OnLevelChange().HandlerCount(), listening - 1);
}

}  // namespace
