// Components reached statically: the first one wins and survives scene unloads.

#include "shell/singleton_behaviour.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace {

class Announcer : public Rodizirezar::Core::SingletonBehaviour<Announcer> {};

class SingletonBehaviourTest : public platform::test::EngineFixture {
 protected:
  void SetUp() override { Announcer::ResetStatics(); }
  void TearDown() override { Announcer::ResetStatics(); }
};

TEST_F(SingletonBehaviourTest, TheFirstBecomesAPersistentRootAndALaterOneIsNeverReturned) {
  Announcer* first = nullptr;
  OpenScene("Level", [&first](platform::Scene& scene) {
    first = scene.CreateObject("Holder")->CreateChild("Announcer")->AddComponent<Announcer>();
  });
  Step();
  ASSERT_EQ(Announcer::Instance(), first);
  EXPECT_EQ(first->Object().Parent(), nullptr);
  EXPECT_EQ(first->Object().Scene(), &engine->Scenes().PersistentScene());

  // A second one built later keeps running but is never the instance.
  Announcer* second = nullptr;
  OpenScene("Other", [&second](platform::Scene& scene) {
    second = scene.CreateObject("Announcer")->AddComponent<Announcer>();
  });
  Step();
  EXPECT_EQ(Announcer::Instance(), first);
  EXPECT_TRUE(second->IsActiveAndEnabled());

  // The first survives the unload of the scene it came from.
  engine->Scenes().UnloadSceneAsync("Level");
  Step(2);
  EXPECT_EQ(Announcer::Instance(), first);
  EXPECT_TRUE(first->IsActiveAndEnabled());
}

TEST_F(SingletonBehaviourTest, AfterQuittingInstanceFindsNoneAndMakesNone) {
  OpenScene("Level", [](platform::Scene& scene) {
    scene.CreateObject("Announcer")->AddComponent<Announcer>();
  });
  Announcer::ResetStatics();  // as if it had never been asked for
  engine->Quit();
  EXPECT_TRUE(Announcer::ShuttingDown());
  EXPECT_EQ(Announcer::Instance(), nullptr);
}

}  // namespace
