// The first-play guidance: what each unfinished stage holds back from the first frame on, the
// end of the cleaning stage in the step that cleans the plant, the storage stage's count and end,
// and the tutorial camera's moves, overlapping ones included.

#include "tutorial/tutorial_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charging/refueling_controller.h"
#include "charging/visitor_behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/view/camera.h"
#include "player/player_baggage_controller.h"
#include "production/base_power_plant.h"
#include "production/storage_controller.h"
#include "support/world_fixture.h"

namespace tutorial_test {
namespace {

using test_support::WorldFixture;

// The tests share one order of work: flags are stored in prefs first, then Boot starts the game,
// so the controller finds its finished stages from the first frame. The accessors below turn a
// missing target or camera into "none", which lets one string comparison cover both the shown and
// the hidden case.
class TutorialTest : public WorldFixture {
 protected:
  TutorialTest() {
    layout = test_support::StaffFarm();
    layout.player = test_support::PlayerSetup();
    layout.tutorial = true;
  }

  // Stores 1 under each flag, the same value a stage leaves behind when it ends, so a test can
  // begin at a later stage without playing the earlier ones.
  void Done(const std::vector<std::string>& flags) {
    for (const std::string& flag : flags) prefs.SetInt(flag, 1);
  }
  TutorialController& tutorial() { return *farm.tutorial.controller; }
  std::string PointerOn() {
    const platform::Transform* target = tutorial().PointerTarget();
    return target ? target->Object().Name() : "none";
  }
  std::string LiveCamera() {
    const platform::VirtualCamera* live = engine->System<platform::CameraRig>().LiveCamera();
    return live ? live->Object().Name() : "none";
  }
  BasePowerPlant& first() { return *Plant(0).plant; }
};

TEST_F(TutorialTest, EachUnfinishedStageHoldsItsPartOfTheGameBackFromTheFirstFrame) {
  struct Case {
    std::vector<std::string> done;
    const char* stage;
    const char* pointer;  // 0.6 s after the first frame
    bool firstPlantHeld, storageSilent, unbuiltHidden;
  };
  const Case cases[] = {
      {{}, "cleaning", "SolarField1", true, true, true},
      // Empty hands count no visit: the pointer goes to the plant.
      {{"ClearingTutorial"}, "storage", "SolarField1", false, true, true},
      {{"ClearingTutorial", "StorageTutorial"}, "visitor", "none", false, false, true},
      {{"ClearingTutorial", "StorageTutorial", "VisitorTutorial"}, "newPlant", "Windmill1", false,
       false, false},
      {{"ClearingTutorial", "StorageTutorial", "VisitorTutorial", "OpenNewPanelTutorial"}, "done",
       "none", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    Wipe();
    Done(c.done);
    Boot();
    int announced = 0;
    auto listening =
        farm.storage.controller->OnCurrentCapacityChanged.Subscribe([&](int) { ++announced; });
    StepSeconds(0.6);
    EXPECT_STREQ(tutorial().ChainStage(), c.stage);
    EXPECT_EQ(PointerOn(), c.pointer);
    EXPECT_EQ(first().IsTutorial(), c.firstPlantHeld);
    EXPECT_EQ(first().DirtyValue(), c.firstPlantHeld ? 1.0f : 0.0f);
    announced = 0;
    farm.storage.controller->SetCurrentCapacity(4);
    EXPECT_EQ(announced == 0, c.storageSilent);
    EXPECT_EQ(!Plant(1).plant->Object().ActiveSelf(), c.unbuiltHidden);
    EXPECT_EQ(prefs.GetInt("TutorialStorageCount", 0), 0);
  }
}

TEST_F(TutorialTest, LeavingInTheStepThatCleansThePlantEndsTheCleaningStage) {
  Boot();
  Play();
  Step();
  ASSERT_TRUE(first().IsTutorial());
  first().StartClear();
  StepUntil([&] { return first().Clear(); }, 5.0);
  // EndClear follows directly on the step in which Clear turned true, with no frame between. The
  // three checks after it also run before the next Step, so the flag, the plant's release and the
  // move to the next stage must all happen without waiting for another frame.
  first().EndClear();
  EXPECT_EQ(prefs.GetInt("ClearingTutorial", 0), 1);
  EXPECT_FALSE(first().IsTutorial());
  EXPECT_STREQ(tutorial().ChainStage(), "storage");
  Step();
  EXPECT_EQ(first().Capacity(), 1) << "production starts again, its first battery at once";
}

TEST_F(TutorialTest, AVisitCountsAnUnloadAndTheStorageStageLastsUntilTheStorageHoldsACharge) {
  layout.charging->chargeAmount = 4;
  layout.plants[0].productionSpeed = layout.plants[0].maxProductionSpeed = 1000.0f;
  struct Case {
    const char* what;
    int storedCount, stored;      // the saved count and the storage's content at launch
    std::vector<int> deliveries;  // batteries carried in, a trip each
  };
  const Case cases[] = {
      // Three single trips onto the first battery fill the charge as the third visit counts.
      {"a new game", 0, 1, {1, 1, 1}},
      // Three visits leave it a charge short: the stage goes on until the fourth fills it.
      {"an empty storage", 0, 0, {1, 1, 1, 1}},
      // Empty hands after a relaunch count nothing: the third visit is still to come.
      {"a relaunch at two", 2, 2, {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Wipe();
    Done({"ClearingTutorial"});
    prefs.SetInt("TutorialStorageCount", c.storedCount);
    prefs.SetInt(Key("Storage", "Capacity"), c.stored);
    Boot();
    Play();
    StepSeconds(0.6);
    int count = c.storedCount;
    for (int batteries : c.deliveries) {
      ASSERT_STREQ(tutorial().ChainStage(), "storage");
      EXPECT_EQ(tutorial().TutorialStorageCount(), count);
      EXPECT_EQ(PointerOn(), "SolarField1") << "empty hands are sent to the plant";
      Stock(Plant(0), batteries);
      WalkInto(Plant(0));
      ASSERT_TRUE(StepUntil([&] { return player.baggage->Capacity() == batteries; }, 5.0));
      Step();  // the walk to the storage takes a while
      EXPECT_EQ(PointerOn(), "Storage");
      WalkIntoStorage();
      EXPECT_EQ(tutorial().TutorialStorageCount(), ++count);
      EXPECT_EQ(prefs.GetInt("TutorialStorageCount", 0), count);
      WalkAway();
    }
    EXPECT_STREQ(tutorial().ChainStage(), "visitor");
    EXPECT_EQ(farm.storage.controller->CurrentCapacity(), 4);
    EXPECT_EQ(prefs.GetInt("StorageTutorial", 0), 1);
    EXPECT_FALSE(farm.stations[0].station->IsFree()) << "a car comes for the charge";
  }
}

TEST_F(TutorialTest, CameraMovesShowTheTutorialCameraAndTheLatestOneGivesItBack) {
  Boot();
  // The checks bracket a swing that begins after 0.5 s and lasts about 2 s: at 0.45 s the gameplay
  // camera is live, at 0.55 s and 2.45 s the tutorial camera, and at 2.55 s the gameplay camera
  // again.
  StepSeconds(0.45);
  EXPECT_EQ(LiveCamera(), "GameplayCamera");
  StepSeconds(0.1);
  EXPECT_EQ(LiveCamera(), "TutorialCamera");
  EXPECT_EQ(farm.tutorial.camera->Follow(), &first().Transform());
  StepSeconds(1.9);
  EXPECT_EQ(LiveCamera(), "TutorialCamera");
  StepSeconds(0.1);
  EXPECT_EQ(LiveCamera(), "GameplayCamera");
  // The priority has to drop back to its resting value, or the tutorial camera would keep
  // competing with the gameplay camera after its swing.
  EXPECT_EQ(farm.tutorial.camera->priority, TutorialController::kRestingPriority);

  // Two drivers at the register a second apart: the second swing owns the camera to its end.
  Wipe();
  Done({"ClearingTutorial", "StorageTutorial"});
  Boot();
  Step();
  VisitorBehaviour::OnVisitorInPlace.Raise();
  Step();
  EXPECT_EQ(LiveCamera(), "TutorialCamera") << "a delay of 0 swings in the next frame";
  EXPECT_EQ(PointerOn(), "CashRegister");
  // The second event comes 1 s after the first. After 1.5 s more the first swing's 2 s are over
  // but only 1.5 s of the second have passed, so the camera must still be held; 0.6 s later, at
  // 2.1 s, the second has ended too.
  StepSeconds(1.0);
  VisitorBehaviour::OnVisitorInPlace.Raise();
  StepSeconds(1.5);
  EXPECT_EQ(LiveCamera(), "TutorialCamera") << "the first swing's end leaves the second's alone";
  StepSeconds(0.6);
  EXPECT_EQ(LiveCamera(), "GameplayCamera");
}

TEST_F(TutorialTest, TheFirstServedDriverShowsThePlantsAndPointsAtTheSecondUntilItIsBuilt) {
  Done({"ClearingTutorial", "StorageTutorial"});
  Boot();
  Play();
  Step();
  // No frame runs between this event and the checks up to the purchase, so the flag, the plants
  // and the pointer must change inside the event itself.
  VisitorBehaviour::OnVisitorGone.Raise();
  EXPECT_EQ(prefs.GetInt("VisitorTutorial", 0), 1);
  EXPECT_TRUE(Plant(1).plant->Object().ActiveSelf());
  EXPECT_TRUE(Plant(2).plant->Object().ActiveSelf());
  EXPECT_EQ(PointerOn(), "Windmill1");
  VisitorBehaviour::OnVisitorInPlace.Raise();
  EXPECT_EQ(PointerOn(), "Windmill1") << "the visitor stage no longer listens";
  // The newPlant stage ends with the finished building, which clears the pointer and stores the
  // last flag.
  BuyAndFinish(Plant(1));
  Step();
  EXPECT_EQ(PointerOn(), "none");
  EXPECT_EQ(prefs.GetInt("OpenNewPanelTutorial", 0), 1);
  EXPECT_STREQ(tutorial().ChainStage(), "done");
}

}  // namespace
}  // namespace tutorial_test
