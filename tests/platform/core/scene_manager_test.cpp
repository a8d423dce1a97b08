/*
 * Drives the scene manager through loads, unloads, failures, service lookup and objects kept
 * across scenes, one engine frame at a time. Scenes are entered in the build list as builder
 * functions; a load or unload requested asynchronously is carried out by the next Step, and its
 * outcome is read from the returned operation and the list of open scenes. Probes, consumers and
 * installers write to one shared journal in the order they are called. Taking the journal empties
 * it, so each expectation covers only what happened since the last take.
 */
#include "platform/core/scene_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/core/installer.h"
#include "platform/core/log.h"
#include "support/engine_fixture.h"

namespace platform::test {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Notes that it ran before it binds, so the journal shows where installing falls among the other
// callbacks. It owns neither the journal nor the service.
class ServiceInstaller : public Installer {
 public:
  ServiceInstaller(Journal& journal, Service* service) : _journal(journal), _service(service) {}
  Status InstallBindings(Container& container) override {
    _journal.Add("install");
    return container.Bind(_service);
  }

 private:
  Journal& _journal;
  Service* _service;
};

using SceneManagerTest = EngineFixture;

TEST_F(SceneManagerTest, LoadIsCarriedOutAtTheStartOfTheNextFrame) {
  AddScene("Main", [this](Scene& s) { s.CreateObject("A")->AddComponent<Probe>(journal); });
  AddScene("Second", [this](Scene& s) { s.CreateObject("B")->AddComponent<Probe>(journal); });
  // The call only queues the load: until the next Step no scene is open, no callback has run and
  // progress stays at 0.
  auto operation = engine->Scenes().LoadSceneAsync("Main");
  EXPECT_FALSE(operation->isDone);
  EXPECT_EQ(operation->progress, 0.0f);
  EXPECT_EQ(engine->Scenes().SceneCount(), 0);
  EXPECT_THAT(journal.Take(), IsEmpty());

  Step();
  EXPECT_TRUE(operation->isDone);
  EXPECT_EQ(operation->progress, 1.0f);
  EXPECT_EQ(operation->error, "");
  ASSERT_EQ(engine->Scenes().SceneCount(), 1);
  EXPECT_THAT(journal.Take(), ElementsAre("A:created", "A:enabled", "A:first", "A:frame"));

  // Requested by a callback: not during that frame, but before any callback of the next.
  std::shared_ptr<AsyncOperation> second;
  engine->FindFirstActive<Probe>()->onEveryFrame = [&] {
    // The callback runs in every frame, so the check keeps it from asking for the scene again each
    // time. Index 1 is Second, the second scene added.
    if (!second) second = engine->Scenes().LoadSceneAsync(1);
  };
  Step();
  EXPECT_THAT(journal.Take(), ElementsAre("A:frame"));
  EXPECT_FALSE(second->isDone);
  Step();
  EXPECT_TRUE(second->isDone);
  // B goes through created, enabled and first before A gets its frame, although A is older, and
  // then ticks in that same frame.
  EXPECT_THAT(journal.Take(),
              ElementsAre("B:created", "B:enabled", "B:first", "A:frame", "B:frame"));
}

TEST_F(SceneManagerTest, UnloadIsAsynchronousAndClosesTheScene) {
  OpenScene("Main", [this](Scene& s) { s.CreateObject("A")->AddComponent<Probe>(journal); });
  Scene& second =
      OpenScene("Second", [this](Scene& s) { s.CreateObject("B")->AddComponent<Probe>(journal); });
  Step();
  // Drops the entries of opening and of the first frame, so that only those of the unload are
  // compared below.
  journal.Take();
  auto operation = engine->Scenes().UnloadSceneAsync("Main");
  EXPECT_FALSE(operation->isDone);
  EXPECT_EQ(engine->Scenes().SceneCount(), 2);
  Step();
  EXPECT_TRUE(operation->isDone);
  EXPECT_EQ(operation->progress, 1.0f);
  EXPECT_EQ(operation->error, "");
  EXPECT_THAT(journal.Take(), ElementsAre("A:disabled", "A:destroyed", "B:frame"));
  EXPECT_EQ(engine->Scenes().SceneCount(), 1);
  EXPECT_EQ(engine->Scenes().GetSceneByName("Main"), nullptr);
  EXPECT_EQ(engine->Scenes().ActiveScene(), &second);  // the closed one was active
}

TEST_F(SceneManagerTest, OpenScenesAndTheActiveScene) {
  Scene& main = OpenScene("Main");
  Scene& second = OpenScene("Second");
  SceneManager& scenes = engine->Scenes();
  EXPECT_EQ(scenes.BuildListSize(), 2);
  EXPECT_EQ(scenes.BuildIndexOf("Second"), 1);
  EXPECT_EQ(scenes.BuildIndexOf("Missing"), -1);
  EXPECT_EQ(scenes.SceneCount(), 2);
  EXPECT_EQ(scenes.GetSceneAt(0), &main);
  EXPECT_EQ(scenes.GetSceneAt(1), &second);
  // Two scenes are open, so 0 and 1 are the valid indices, and one past either end gives null. The
  // persistent scene has no index here and is not counted, though AllScenes lists it first.
  EXPECT_EQ(scenes.GetSceneAt(2), nullptr);
  EXPECT_EQ(scenes.GetSceneAt(-1), nullptr);
  EXPECT_EQ(scenes.GetSceneByName("Second"), &second);
  EXPECT_EQ(second.BuildIndex(), 1);
  EXPECT_THAT(scenes.AllScenes(), ElementsAre(&scenes.PersistentScene(), &main, &second));

  EXPECT_EQ(scenes.ActiveScene(), &main);  // the first one loaded
  EXPECT_TRUE(scenes.SetActiveScene(&second));
  EXPECT_EQ(scenes.ActiveScene(), &second);
  // Neither the persistent scene nor null can become the active scene, and a refused request
  // leaves the active one unchanged.
  EXPECT_FALSE(scenes.SetActiveScene(&scenes.PersistentScene()));
  EXPECT_FALSE(scenes.SetActiveScene(nullptr));
  EXPECT_EQ(scenes.ActiveScene(), &second);
}

TEST_F(SceneManagerTest, BadRequestsReportWhatWentWrong) {
  OpenScene("Main");
  LogCapture log;
  // A name that is not in the build list is refused in the call itself: the operation comes back
  // done without a Step, and its error is also the engine's fatal error.
  auto unknown = engine->Scenes().LoadSceneAsync("Orchard");
  EXPECT_TRUE(unknown->isDone);
  EXPECT_THAT(unknown->error, HasSubstr("'Orchard'"));
  ASSERT_TRUE(engine->FatalError());
  EXPECT_EQ(*engine->FatalError(), unknown->error);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Orchard"));

  AddScene("Closed");
  // This name is in the build list but the scene was never opened, so the request fails for its
  // state and not for an unknown name. Main must stay open.
  auto notOpen = engine->Scenes().UnloadSceneAsync("Closed");
  Step();
  EXPECT_TRUE(notOpen->isDone);
  EXPECT_THAT(notOpen->error, HasSubstr("not open"));
  EXPECT_EQ(engine->Scenes().SceneCount(), 1);
}

TEST_F(SceneManagerTest, InstallersRunBeforeInjectionEvenOnInactiveObjects) {
  Service service;
  Consumer* consumer = nullptr;
  OpenScene("Main", [&](Scene& s) {
    consumer = s.CreateObject("User")->AddComponent<Consumer>(journal);
    SceneObject* setup = s.CreateObject("Setup");
    // The installer is made after the consumer and sits below an inactive object. That "install"
    // still comes first in the journal shows that neither the order of creation nor being inactive
    // holds an installer back.
    setup->SetActive(false);
    setup->CreateChild("Installer")->AddComponent<ServiceInstaller>(journal, &service);
  });
  EXPECT_THAT(journal.Take(),
              ElementsAre("install", "User:construct", "User:created", "User:enabled"));
  EXPECT_EQ(consumer->service, &service);
}

TEST_F(SceneManagerTest, LevelSceneResolvesTheSharedScenesServices) {
  Service shared;
  Service local;
  Consumer* user = nullptr;
  Consumer* shadowed = nullptr;
  // The shared scene can be named before it is added or loaded. Level binds no Service itself, so
  // its User can only get one from there.
  engine->Scenes().SetSharedScene("Shared");
  AddScene("Shared", [&](Scene& s) {
    s.CreateObject("Services")->AddComponent<ServiceInstaller>(journal, &shared);
  });
  AddScene("Level",
           [&](Scene& s) { user = s.CreateObject("User")->AddComponent<Consumer>(journal); });
  AddScene("Sandbox", [&](Scene& s) {
    // Sandbox binds the same type as the shared scene, which tests the order of the lookup: the
    // scene's own container first, then the shared one.
    s.CreateObject("Services")->AddComponent<ServiceInstaller>(journal, &local);
    shadowed = s.CreateObject("User")->AddComponent<Consumer>(journal);
  });
  LoadNow("Shared");
  Scene& level = LoadNow("Level");
  LoadNow("Sandbox");
  EXPECT_EQ(user->service, &shared);
  EXPECT_EQ(shadowed->service, &local);  // its own binding comes first

  // Once the shared scene closes, its services are no longer found.
  engine->Scenes().UnloadSceneAsync("Shared");
  Step();
  // Asking with TryResolve gives null when nothing is bound, whereas adding a component that needs
  // the service to a loaded scene aborts.
  EXPECT_EQ(level.Container().TryResolve<Service>(), nullptr);
  // The statement runs in a child process, so the abort does not end the test and no "Late" object
  // appears in this one. The expected text is a regular expression; its ".*" stands for the parts
  // of the message that are left open.
  EXPECT_DEATH(level.CreateObject("Late")->AddComponent<Consumer>(journal),
               "assertion failed: .*bind what a component needs before adding it to a loaded "
               "scene: scene 'Level': /Late: .*Consumer needs .*Service, but nothing binds it");
}

TEST_F(SceneManagerTest, MissingServiceFailsTheLoadNamingBothTypes) {
  AddScene("Level", [&](Scene& s) { s.CreateObject("User")->AddComponent<Consumer>(journal); });
  LogCapture log;
  auto operation = engine->Scenes().LoadSceneAsync("Level");
  Step();
  EXPECT_TRUE(operation->isDone);
  EXPECT_THAT(operation->error,
              AllOf(HasSubstr(TypeName<Consumer>()), HasSubstr(TypeName<Service>())));
  // Injection fails before any component gets a callback, so the scene is dropped without a trace
  // in the journal.
  EXPECT_EQ(engine->Scenes().SceneCount(), 0);
  EXPECT_THAT(journal.Take(), IsEmpty());
}

TEST_F(SceneManagerTest, BuilderThatThrowsLoadsNothingAndReportsTheMessage) {
  // The builder throws after it has made a parent and a child with probes, so there is a
  // half-built scene to discard.
  AddScene("Broken", [&](Scene& s) {
    SceneObject* early = s.CreateObject("Early");
    early->AddComponent<Probe>(journal);
    early->CreateChild("EarlyChild")->AddComponent<Probe>(journal);
    throw std::runtime_error("unknown prefab 'Silo' in Broken");
  });
  LogCapture log;
  auto operation = engine->Scenes().LoadSceneAsync("Broken");
  Step();
  EXPECT_TRUE(operation->isDone);
  EXPECT_THAT(operation->error, HasSubstr("unknown prefab 'Silo' in Broken"));
  ASSERT_TRUE(engine->FatalError());
  EXPECT_EQ(*engine->FatalError(), operation->error);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "unknown prefab 'Silo'"));
  EXPECT_EQ(engine->Scenes().SceneCount(), 0);
  EXPECT_EQ(engine->Scenes().ActiveScene(), nullptr);
  EXPECT_THAT(journal.Take(), IsEmpty());  // nothing was created, so nothing is destroyed

  // Loading at once reports through its result instead of an operation, with the same text.
  const auto again = engine->Scenes().LoadSceneNow("Broken");
  ASSERT_FALSE(again.Ok());
  EXPECT_EQ(again.Error(), operation->error);
}

TEST_F(SceneManagerTest, ASceneLackingWhatItsCheckAsksForIsRefusedBeforeItsInstallersRun) {
  Service service;
  auto build = [&](const char* loader) {
    // The inner function outlives this call, so it copies the loader pointer, which is a parameter
    // here. The journal and the service last as long as the test and can be captured by reference.
    return [&, loader](Scene& s) {
      s.CreateObject("Installer")->AddComponent<ServiceInstaller>(journal, &service);
      s.CreateObject(loader)->AddComponent<Probe>(journal);
    };
  };
  AddScene("Start", build("Dots"));
  AddScene("Hub", build("Loader"));
  // A check refuses a scene by throwing. It can look up objects by name, so it runs after the
  // builder; Start has "Dots" where Hub has "Loader", and so only Start is refused.
  const SceneCheck needsLoader = [](const Scene& scene) {
    if (!scene.Find("Loader")) throw std::runtime_error("scene.json: there is no Loader");
  };
  engine->Scenes().SetSceneCheck(0, needsLoader);
  engine->Scenes().SetSceneCheck(1, needsLoader);
  LogCapture log;
  auto start = engine->Scenes().LoadSceneAsync(0);
  auto hub = engine->Scenes().LoadSceneAsync(1);
  // One Step carries out both requests, and the failure of the first does not hold back the
  // second.
  Step();
  EXPECT_EQ(start->error, "scene 'Start' did not load: scene.json: there is no Loader");
  ASSERT_TRUE(engine->FatalError());
  EXPECT_EQ(*engine->FatalError(), start->error);
  EXPECT_EQ(hub->error, "");
  ASSERT_EQ(engine->Scenes().SceneCount(), 1);
  EXPECT_EQ(engine->Scenes().GetSceneAt(0)->Name(), "Hub");
  // Only the hub's installer ran, and only its objects came to life.
  EXPECT_THAT(journal.Take(), ElementsAre("install", "Loader:created", "Loader:enabled",
                                          "Loader:first", "Loader:frame"));
}

TEST_F(SceneManagerTest, KeptObjectSurvivesTheUnloadOfItsScene) {
  Probe* kept = nullptr;
  Scene& level = OpenScene("Level", [&](Scene& s) {
    SceneObject* holder = s.CreateObject("Holder");
    // The holder's (5, 0, 0) and the child's (1, 2, 0) add up to (6, 2, 0). The child must still
    // be at that world position once it has lost its parent.
    holder->Transform().SetLocalPosition({5, 0, 0});
    holder->AddComponent<Probe>(journal);
    kept = holder->CreateChild("Kept")->AddComponent<Probe>(journal);
    kept->Transform().SetLocalPosition({1, 2, 0});
  });
  Step();
  // Takes effect in the call, without a Step: the object leaves its parent and its scene and
  // becomes a root of the persistent scene.
  engine->KeepAcrossScenes(&kept->Object());
  SceneObject& object = kept->Object();
  EXPECT_EQ(object.Parent(), nullptr);
  EXPECT_EQ(object.Scene(), &engine->Scenes().PersistentScene());
  EXPECT_EQ(object.Transform().Position(), glm::vec3(6, 2, 0));
  EXPECT_EQ(level.Find("Holder/Kept"), nullptr);
  journal.Take();

  engine->Scenes().UnloadSceneAsync("Level");
  Step();
  // The kept object gets neither disabled nor destroyed along with its former parent, and does not
  // miss the frame of the unload.
  EXPECT_THAT(journal.Take(), ElementsAre("Holder:disabled", "Holder:destroyed", "Kept:frame"));
  EXPECT_EQ(engine->Scenes().SceneCount(), 0);
  EXPECT_EQ(engine->FindFirstActive<Probe>(), kept);
  EXPECT_EQ(engine->Scenes().PersistentScene().Find("Kept"), &object);
  // The persistent scene ends with the engine, and only then is the kept object destroyed, exactly
  // once.
  engine.reset();
  EXPECT_EQ(journal.Count("Kept:destroyed"), 1);
}

TEST_F(SceneManagerTest, ObjectKeptWhileItsSceneLoadsGetsItsWholeLifecycle) {
  // The way a singleton keeps itself: from its OnCreated, on a child, while the scene activates.
  AddScene("Level", [&](Scene& s) {
    SceneObject* holder = s.CreateObject("Holder");
    auto* keeper = holder->CreateChild("Keeper")->AddComponent<Probe>(journal);
    // Takes the object out of the holder's children in the middle of the activation, while
    // KeeperChild and Sibling still wait for their callbacks. None of them may be skipped or
    // called twice because of it.
    keeper->onCreated = [keeper] { keeper->Engine().KeepAcrossScenes(&keeper->Object()); };
    keeper->Object().CreateChild("KeeperChild")->AddComponent<Probe>(journal);
    holder->CreateChild("Sibling")->AddComponent<Probe>(journal);
  });
  engine->Scenes().LoadSceneAsync("Level");
  Step();
  // Objects are created and enabled in tree order, and the first calls follow only when all of
  // them are enabled. Keeper and its child keep their place ahead of Sibling although they have
  // moved to another scene.
  EXPECT_THAT(WithoutFrames(journal.Take()),
              ElementsAre("Keeper:created", "Keeper:enabled", "KeeperChild:created",
                          "KeeperChild:enabled", "Sibling:created", "Sibling:enabled",
                          "Keeper:first", "KeeperChild:first", "Sibling:first"));
  Scene& persistent = engine->Scenes().PersistentScene();
  ASSERT_NE(persistent.Find("Keeper/KeeperChild"), nullptr);
  EXPECT_EQ(persistent.Find("Keeper/KeeperChild")->Scene(), &persistent);

  engine->Scenes().UnloadSceneAsync("Level");
  Step();
  // Holder carries no probe, so its end leaves no entry; Sibling is the only probe that goes with
  // the scene.
  EXPECT_THAT(journal.Take(), ElementsAre("Sibling:disabled", "Sibling:destroyed", "Keeper:frame",
                                          "KeeperChild:frame"));
}

}  // namespace
}  // namespace platform::test
