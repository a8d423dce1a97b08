/*
 * Checks the component life cycle, the frame loop, engine systems, destruction, quitting and
 * lookups, mostly by comparing the order of entries in a journal. A typical test opens a scene
 * whose objects carry probes, takes the entries of loading out of the journal, steps the engine
 * and examines what was added since. Much of the behaviour is deferred: a component starts with
 * the next frame, and a destroyed object goes when its frame ends. The steps between an action and
 * its check are therefore part of what is tested.
 */
#include "platform/core/engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "support/engine_fixture.h"

namespace platform::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using LifecycleTest = EngineFixture;

TEST_F(LifecycleTest, CallbacksRunCreatedEnabledFirstFrameThenEveryFrame) {
  OpenScene("Main", [this](Scene& s) { s.CreateObject("A")->AddComponent<Probe>(journal); });
  EXPECT_THAT(journal.Take(), ElementsAre("A:created", "A:enabled"));
  Step();
  // The first-frame callback waits for a step and runs just before the first every-frame callback;
  // the next step shows that it is not repeated.
  EXPECT_THAT(journal.Take(), ElementsAre("A:first", "A:frame"));
  Step();
  EXPECT_THAT(journal.Take(), ElementsAre("A:frame"));
}

TEST_F(LifecycleTest, EveryComponentIsInjectedBeforeAnyIsCreated) {
  Service service;
  Consumer* a = nullptr;
  Scene& scene = OpenScene("Main", [&](Scene& s) {
    EXPECT_TRUE(s.Container().Bind(&service));
    a = s.CreateObject("A")->AddComponent<Consumer>(journal);
    s.CreateObject("B")->AddComponent<Consumer>(journal);
  });
  // Injection covers the whole scene before any created callback runs. Created and enabled then
  // run as a pair for each object in turn, not as two passes over the scene.
  EXPECT_THAT(journal.Take(), ElementsAre("A:construct", "B:construct", "A:created", "A:enabled",
                                          "B:created", "B:enabled"));
  EXPECT_EQ(a->service, &service);

  // A component added to a live object is injected, created and enabled at once, in that order.
  auto* late = scene.CreateObject("Late")->AddComponent<Consumer>(journal);
  EXPECT_THAT(journal.Take(), ElementsAre("Late:construct", "Late:created", "Late:enabled"));
  EXPECT_EQ(late->service, &service);
}

TEST_F(LifecycleTest, ParentsActivateBeforeChildrenAndDeactivateAfterThem) {
  SceneObject* root = nullptr;
  SceneObject* dormant = nullptr;
  OpenScene("Main", [&](Scene& s) {
    root = s.CreateObject("Root");
    SceneObject* child = root->CreateChild("Child");
    child->CreateChild("Grandchild")->AddComponent<Probe>(journal);
    child->AddComponent<Probe>(journal);  // added after the grandchild's on purpose
    root->AddComponent<Probe>(journal);
    s.CreateObject("Sibling")->AddComponent<Probe>(journal);
    dormant = s.CreateObject("Dormant");
    // Deactivated before anything is added to it, so nothing on or below it is created at load.
    dormant->SetActive(false);
    dormant->CreateChild("DormantChild")->AddComponent<Probe>(journal);
    dormant->AddComponent<Probe>(journal);
  });
  // The order follows the hierarchy, parents before children and roots in their order, not the
  // order in which the probes were added.
  EXPECT_THAT(WithoutFrames(journal.Take()),
              ElementsAre("Root:created", "Root:enabled", "Child:created", "Child:enabled",
                          "Grandchild:created", "Grandchild:enabled", "Sibling:created",
                          "Sibling:enabled"));

  // Deactivation runs from the deepest object up, so a child is disabled while its parent is still
  // enabled.
  root->SetActive(false);
  EXPECT_THAT(journal.Take(),
              ElementsAre("Grandchild:disabled", "Child:disabled", "Root:disabled"));
  // Created runs once for each component: a second activation brings only enabled entries.
  root->SetActive(true);
  EXPECT_THAT(journal.Take(), ElementsAre("Root:enabled", "Child:enabled", "Grandchild:enabled"));

  // An object that starts inactive is created on its first activation, parent first.
  dormant->SetActive(true);
  EXPECT_THAT(journal.Take(), ElementsAre("Dormant:created", "Dormant:enabled",
                                          "DormantChild:created", "DormantChild:enabled"));
}

TEST_F(LifecycleTest, EnableCallbacksFollowOwnFlagAndActiveInHierarchy) {
  SceneObject* parent = nullptr;
  SceneObject* other = nullptr;
  Probe* probe = nullptr;
  OpenScene("Main", [&](Scene& s) {
    parent = s.CreateObject("Parent");
    probe = parent->CreateChild("C")->AddComponent<Probe>(journal);
    other = s.CreateObject("Other");
    other->SetActive(false);
  });
  journal.Take();
  SceneObject& own = probe->Object();

  struct Change {
    const char* what;
    std::function<void()> apply;
    std::vector<std::string> expected;
  };
  // Each step starts from the state the one before it left, so their order matters. An entry is
  // expected only when the component's own flag combined with the activity of its whole parent
  // chain changes: disabling it under an active parent gives one, deactivating the parent after
  // that gives none.
  const std::vector<Change> changes = {
      {"disable the component", [&] { probe->SetEnabled(false); }, {"C:disabled"}},
      {"deactivate the parent while disabled", [&] { parent->SetActive(false); }, {}},
      {"enable the component under an inactive parent", [&] { probe->SetEnabled(true); }, {}},
      {"reactivate the parent", [&] { parent->SetActive(true); }, {"C:enabled"}},
      {"enable again", [&] { probe->SetEnabled(true); }, {}},
      {"deactivate the object itself", [&] { own.SetActive(false); }, {"C:disabled"}},
      {"deactivate it again", [&] { own.SetActive(false); }, {}},
      {"reactivate the object", [&] { own.SetActive(true); }, {"C:enabled"}},
      {"move under an inactive object", [&] { own.SetParent(other); }, {"C:disabled"}},
      {"move back under the active parent", [&] { own.SetParent(parent); }, {"C:enabled"}},
      {"disable, then deactivate the object",
       [&] {
         // Two changes but one entry: the component is already inactive when its object is
         // deactivated.
         probe->SetEnabled(false);
         own.SetActive(false);
       },
       {"C:disabled"}},
      {"activate, then enable",
       [&] {
         // Activating the object changes nothing while the component is disabled; the entry comes
         // from the second call.
         own.SetActive(true);
         probe->SetEnabled(true);
       },
       {"C:enabled"}},
  };
  for (const Change& change : changes) {
    change.apply();
    EXPECT_EQ(journal.Take(), change.expected) << change.what;
    // The state that can be asked for must agree with the callbacks after every change.
    EXPECT_EQ(probe->IsActiveAndEnabled(), probe->Enabled() && own.ActiveInHierarchy())
        << change.what;
  }
  EXPECT_EQ(journal.Count("C:created"), 0);  // once, at load
}

TEST_F(LifecycleTest, FirstFrameWaitsUntilTheComponentIsEnabled) {
  Probe* probe = nullptr;
  OpenScene("Main", [&](Scene& s) {
    probe = s.CreateObject("D")->AddComponent<Probe>(journal);
    // Disabled while the scene is still being built, so the component is created at load but
    // neither enabled nor started.
    probe->SetEnabled(false);
  });
  EXPECT_THAT(journal.Take(), ElementsAre("D:created"));
  Step();
  EXPECT_THAT(journal.Take(), IsEmpty());

  // Enabled and disabled again between frames: still no first frame.
  probe->SetEnabled(true);
  probe->SetEnabled(false);
  Step();
  EXPECT_THAT(journal.Take(), ElementsAre("D:enabled", "D:disabled"));

  probe->SetEnabled(true);
  // Two steps give one first-frame entry and two frame entries, because the first frame also
  // ticks.
  Step(2);
  EXPECT_THAT(journal.Take(), ElementsAre("D:enabled", "D:first", "D:frame", "D:frame"));
}

TEST_F(LifecycleTest, AComponentEnabledAgainKeepsItsPlaceForItsFirstFrame) {
  Probe *a = nullptr, *b = nullptr;
  Scene& scene = OpenScene("Main", [&](Scene& s) {
    a = s.CreateObject("A")->AddComponent<Probe>(journal);
    b = s.CreateObject("B")->AddComponent<Probe>(journal);
  });
  // Loading has already enabled A and B, which gave them their places in the queue for the first
  // frame; no step has run since.
  a->SetEnabled(false);
  b->SetEnabled(false);
  Step(3);  // both wait, frame after frame
  scene.CreateObject("C")->AddComponent<Probe>(journal);
  // Enabled in reverse order, so a queue rebuilt at this point would start B before A.
  b->SetEnabled(true);
  a->SetEnabled(true);
  journal.Take();
  // Queued when first enabled, before C: they start first, in their first order, once each.
  Step();
  EXPECT_THAT(journal.Take(), ElementsAre("A:first", "B:first", "C:first", "A:frame", "B:frame",
                                          "C:frame"));
  // A has started by now, so enabling it again must not queue it for another first frame.
  a->SetEnabled(false);
  a->SetEnabled(true);
  Step();
  EXPECT_EQ(journal.Count("A:first"), 0);
}

TEST_F(LifecycleTest, ComponentAddedDuringAPassStartsTickingNextFrame) {
  Probe* adder = nullptr;
  Scene& scene = OpenScene(
      "Main", [&](Scene& s) { adder = s.CreateObject("A")->AddComponent<Probe>(journal); });
  Step();
  journal.Take();
  adder->onEveryFrame = [&] {
    adder->onEveryFrame = nullptr;
    scene.CreateObject("B")->AddComponent<Probe>(journal);
  };
  Step();
  // B is created and enabled within A's callback but does not tick in that pass. In the next step
  // its first frame comes ahead of every frame entry, A's included.
  EXPECT_THAT(journal.Take(), ElementsAre("A:frame", "B:created", "B:enabled"));
  Step();
  EXPECT_THAT(journal.Take(), ElementsAre("B:first", "A:frame", "B:frame"));
}

// Records the passes that the plain probe leaves out.
class FullProbe : public Probe {
 public:
  using Probe::Probe;
  // The delta time is read inside the physics pass, where it must be the fixed step.
  void OnPhysicsStep() override {
    Record("physics");
    physicsDelta = Time().DeltaTime();
  }
  void OnAfterFrame() override { Record("after"); }
  double physicsDelta = 0.0;
};

// Waits before it records, so starting the routine adds no entry and each later entry marks the
// point of the frame where routines resume.
Routine RecordEveryFrame(Journal* journal) {
  while (true) {
    co_await NextFrame();
    journal->Add("routine");
  }
}

using FrameLoopTest = EngineFixture;

TEST_F(FrameLoopTest, OneFrameRunsItsPassesInOrder) {
  FullProbe* probe = nullptr;
  OpenScene("Main",
            [&](Scene& s) { probe = s.CreateObject("A")->AddComponent<FullProbe>(journal); });
  // Hooked last phase first: the frame, not the order of adding, decides when each runs.
  for (auto [phase, label] : {std::pair{FramePhase::EndOfFrame, "end"},
                              {FramePhase::AfterRoutines, "tweens"},
                              {FramePhase::PhysicsTriggers, "triggers"},
                              {FramePhase::PhysicsAgents, "agents"},
                              {FramePhase::Input, "input"}})
    engine->AddPhaseCallback(phase, [this, label = std::string(label)] { journal.Add(label); });
  probe->StartRoutine(RecordEveryFrame(&journal));
  journal.Take();

  engine->Step(Time::kPhysicsStep);  // exactly one physics step
  // First frames come before physics, and a component's own physics callback comes before the
  // agent and trigger phases. Routines and then tweens run between the every-frame and the
  // after-frame callbacks.
  EXPECT_THAT(journal.Take(), ElementsAre("input", "A:first", "A:physics", "agents", "triggers",
                                          "A:frame", "routine", "tweens", "A:after", "end"));
  EXPECT_DOUBLE_EQ(probe->physicsDelta, Time::kPhysicsStep);
}

TEST_F(FrameLoopTest, PhysicsStepsFollowGameTimeAndAStallRunsAtMostEight) {
  FullProbe* probe = nullptr;
  OpenScene("Main",
            [&](Scene& s) { probe = s.CreateObject("A")->AddComponent<FullProbe>(journal); });
  Step(60);  // one second at 1/60 s
  // 60 frames hold 50 physics steps, so a step is longer than a frame and some frames run none.
  EXPECT_EQ(journal.Count("A:physics"), 50);
  journal.Take();

  // One second would call for 50 steps. The limit of eight keeps a slow frame from making the
  // following ones slow as well.
  engine->Step(1.0);  // a stall of a second
  EXPECT_EQ(journal.Count("A:physics"), 8);
  journal.Take();
  Step();  // the backlog is dropped, not carried into later frames
  // A frame of 1/60 s is shorter than a physics step of 1/50 s, so more than one step here would
  // have to come from the backlog.
  EXPECT_LE(journal.Count("A:physics"), 1);

  // Physics follows game time and stops with it, whereas every-frame callbacks go on with each
  // engine step.
  engine->Time().timeScale = 0.0;
  journal.Take();
  Step(30);
  EXPECT_EQ(journal.Count("A:physics"), 0);
  EXPECT_EQ(journal.Count("A:frame"), 30);
}

// Each ticking callback, recorded, and handed on to the base as an override may do.
class CallsBase : public Component {
 public:
  explicit CallsBase(Journal& journal) : _journal(journal) {}
  void OnPhysicsStep() override {
    // An override may forward to the base version, which must not make the engine stop calling the
    // component.
    Component::OnPhysicsStep();
    _journal.Add("physics");
  }
  void OnEveryFrame() override {
    Component::OnEveryFrame();
    _journal.Add("frame");
  }
  void OnAfterFrame() override {
    Component::OnAfterFrame();
    _journal.Add("after");
  }

 private:
  Journal& _journal;
};

// Overrides that are not public, and one inherited from a base class.
class HiddenAfterFrame : public Component {
 protected:
  // An override need not be reachable from outside its class to be detected.
  void OnAfterFrame() override {}
};
class HiddenPhysics : public Component {
 private:
  void OnPhysicsStep() override {}
};
// Overrides nothing itself; its every-frame callback comes from the base class and must still be
// found.
class DerivedProbe : public Probe {
 public:
  using Probe::Probe;
};
class StayListener : public Component {
 public:
  void OnTriggerStay(Collider&) override {}
};

using TickingTest = EngineFixture;

TEST_F(TickingTest, AComponentIsCalledForExactlyTheCallbacksItsTypeOverrides) {
  // Each constant is a separate bit, so a type with several callbacks is described by joining
  // them, as in kPhysics | kFrame | kAfter.
  constexpr std::uint8_t kPhysics = Component::kTickPhysics, kFrame = Component::kTickEveryFrame,
                         kAfter = Component::kTickAfterFrame, kStay = Component::kTickTriggerStay;
  struct Case {
    const char* type;
    std::function<Component*(SceneObject&)> add;
    std::uint8_t ticks;
  };
  const std::vector<Case> cases = {
      {"no override", [](SceneObject& o) { return o.AddComponent<Host>(); }, 0},
      {"every frame", [this](SceneObject& o) { return o.AddComponent<Probe>(journal); }, kFrame},
      {"all three", [this](SceneObject& o) { return o.AddComponent<FullProbe>(journal); },
       kPhysics | kFrame | kAfter},
      {"calling the base", [this](SceneObject& o) { return o.AddComponent<CallsBase>(journal); },
       kPhysics | kFrame | kAfter},
      {"protected", [](SceneObject& o) { return o.AddComponent<HiddenAfterFrame>(); }, kAfter},
      {"private", [](SceneObject& o) { return o.AddComponent<HiddenPhysics>(); }, kPhysics},
      {"inherited", [this](SceneObject& o) { return o.AddComponent<DerivedProbe>(journal); },
       kFrame},
      {"trigger stay", [](SceneObject& o) { return o.AddComponent<StayListener>(); }, kStay},
  };
  Scene& scene = OpenScene("Main");
  for (const Case& c : cases) {
    SceneObject* object = scene.CreateObject(c.type);
    Component* component = c.add(*object);
    // All four bits are checked for each type, so a callback reported without an override fails
    // just as a missing one does.
    for (std::uint8_t tick : {kPhysics, kFrame, kAfter, kStay})
      EXPECT_EQ(component->Ticks(tick), (c.ticks & tick) != 0) << c.type << " " << int{tick};
    engine->Step(Time::kPhysicsStep);  // started: in the lists of its callbacks, and no other
    // One object exists at a time, so a list holds either one component or none. Trigger stay is
    // checked through the type's bits above and not counted here.
    for (std::uint8_t tick : {kPhysics, kFrame, kAfter})
      EXPECT_EQ(engine->TickingCount(tick), (c.ticks & tick) != 0 ? 1 : 0)
          << c.type << " " << int{tick};
    // Gone before the next case begins, since a leftover component would raise its counts.
    engine->Destroy(object);
    engine->Step(Time::kPhysicsStep);
    EXPECT_EQ(engine->TickingCount(kPhysics | kFrame | kAfter), 0) << c.type << " destroyed";
  }
}

TEST_F(TickingTest, AnOverrideThatCallsTheBaseKeepsTicking) {
  OpenScene("Main", [this](Scene& s) { s.CreateObject("A")->AddComponent<CallsBase>(journal); });
  // Each frame is one physics step long, so every frame must record all three callbacks. A
  // component dropped after its first call to the base would leave a single set.
  for (int frame = 0; frame < 3; ++frame) engine->Step(Time::kPhysicsStep);
  EXPECT_THAT(journal.Take(), ElementsAre("physics", "frame", "after", "physics", "frame", "after",
                                          "physics", "frame", "after"));
}

TEST_F(TickingTest, PassesCallComponentsInTheOrderTheyStartedSkippingDisabledOnes) {
  FullProbe* a = nullptr;
  FullProbe* b = nullptr;
  OpenScene("Main", [&](Scene& s) {
    a = s.CreateObject("A")->AddComponent<FullProbe>(journal);
    b = s.CreateObject("B")->AddComponent<FullProbe>(journal);
    s.CreateObject("C")->AddComponent<FullProbe>(journal);
  });
  b->SetEnabled(false);  // B starts after C, a frame later
  engine->Step(Time::kPhysicsStep);
  journal.Take();
  b->SetEnabled(true);
  engine->Step(Time::kPhysicsStep);
  // B was created before C but started after it, and every pass keeps the order of starting. The
  // frame entries are filtered out of this comparison.
  EXPECT_THAT(WithoutFrames(journal.Take()),
              ElementsAre("B:enabled", "B:first", "A:physics", "C:physics", "B:physics", "A:after",
                          "C:after", "B:after"));

  // Disabled, A is skipped; enabled again, it keeps its place.
  a->SetEnabled(false);
  engine->Step(Time::kPhysicsStep);
  // A gives no entry while disabled, yet its place in the lists is kept: once enabled again it
  // comes first, not last.
  EXPECT_THAT(journal.Take(), ElementsAre("A:disabled", "C:physics", "B:physics", "C:frame",
                                          "B:frame", "C:after", "B:after"));
  a->SetEnabled(true);
  engine->Step(Time::kPhysicsStep);
  EXPECT_THAT(journal.Take(),
              ElementsAre("A:enabled", "A:physics", "C:physics", "B:physics", "A:frame", "C:frame",
                          "B:frame", "A:after", "C:after", "B:after"));
}

// An engine system that records its phase and its end.
template <int N>
class RecordingSystem {
 public:
  // The number makes each instantiation a type of its own, which is needed because the engine
  // accepts one system of a type.
  explicit RecordingSystem(Journal& journal) : _journal(journal) {}
  ~RecordingSystem() { _journal.Add("system" + std::to_string(N) + ":gone"); }
  void Run() { _journal.Add("system" + std::to_string(N)); }

 private:
  Journal& _journal;
};

TEST(EngineSystemsTest, SystemsRunAtTheirPhasesAndGoInReverseOrderAfterTheScenes) {
  // Declared before the engine, because probes and systems still write to it while the engine is
  // being destroyed.
  Journal journal;
  MemoryPreferenceStore prefs;
  auto engine = std::make_unique<Engine>(prefs, [&journal](Engine& e) {
    // Added out of frame order on purpose.
    auto& one = e.AddSystem<RecordingSystem<1>>(journal);
    // The callback keeps a reference to the system beyond this function, which works because the
    // engine owns the system.
    e.AddPhaseCallback(FramePhase::EndOfFrame, [&one] { one.Run(); });
    auto& two = e.AddSystem<RecordingSystem<2>>(journal);
    e.AddPhaseCallback(FramePhase::PhysicsAgents, [&two] { two.Run(); });
    auto& three = e.AddSystem<RecordingSystem<3>>(journal);
    e.AddPhaseCallback(FramePhase::EndOfFrame, [&three] { three.Run(); });
  });
  engine->Scenes().SetBuildList(
      {{"Main", [&journal](Scene& s) { s.CreateObject("A")->AddComponent<Probe>(journal); }}});
  ASSERT_TRUE(engine->Scenes().LoadSceneNow("Main"));
  // Asking twice must give the same instance.
  EXPECT_EQ(&engine->System<RecordingSystem<2>>(), &engine->System<RecordingSystem<2>>());
  journal.Take();

  engine->Step(Time::kPhysicsStep);
  // System 2 runs in a physics phase and so comes before the frame entry. Systems 1 and 3 share
  // the end of the frame and run in the order in which their callbacks were added.
  EXPECT_THAT(journal.Take(), ElementsAre("A:first", "system2", "A:frame", "system1", "system3"));
  engine.reset();
  // The scenes close first, so components can still use the systems while they are disabled and
  // destroyed. The systems then go last added first, so one may rely on those added before it.
  EXPECT_THAT(journal.Take(), ElementsAre("A:disabled", "A:destroyed", "system3:gone",
                                          "system2:gone", "system1:gone"));
}

// Asking for a system the engine lacks, adding one after construction or adding one twice is
// a broken contract: it ends the run as every assertion does, with the place and the fix.
TEST(EngineSystemsDeathTest, MisusedSystemsAreAssertionFailures) {
  MemoryPreferenceStore prefs;
  Journal journal;
  Engine engine{prefs};
  // A death test runs its statement in a child process and matches the pattern against the error
  // output. The engine in this process is unharmed and serves the next check too.
  EXPECT_DEATH(engine.System<RecordingSystem<1>>(),
               "engine.cpp:[0-9]+: assertion failed: .*no such system; build the engine with it");
  EXPECT_DEATH(engine.AddSystem<RecordingSystem<1>>(journal),
               "engine.cpp:[0-9]+: assertion failed: .*added by the function passed to the "
               "engine's constructor");
  // The engine is built inside the statement because its constructor is what must fail: the first
  // system is accepted, the second of the same type ends the run.
  EXPECT_DEATH(Engine(prefs,
                      [&journal](Engine& e) {
                        e.AddSystem<RecordingSystem<1>>(journal);
                        e.AddSystem<RecordingSystem<1>>(journal);
                      }),
               "engine.cpp:[0-9]+: assertion failed: .*the engine has one already");
}

using DestructionTest = EngineFixture;

TEST_F(DestructionTest, DestroyedObjectStaysUntilTheEndOfTheFrame) {
  Probe* killer = nullptr;
  Probe* victim = nullptr;
  Scene& scene = OpenScene("Main", [&](Scene& s) {
    killer = s.CreateObject("A")->AddComponent<Probe>(journal);
    victim = s.CreateObject("B")->CreateChild("BChild")->AddComponent<Probe>(journal);
  });
  Step();
  journal.Take();
  // The weak references show that the objects are really freed and not merely taken out of the
  // scene.
  std::weak_ptr<void> victimLifetime = victim->Lifetime();
  std::weak_ptr<void> rootLifetime = scene.Find("B")->Lifetime();
  bool foundAfterDestroy = false;
  killer->onEveryFrame = [&] {
    killer->onEveryFrame = nullptr;
    engine->Destroy(scene.Find("B"));
    // Destroy only marks the object for the rest of the frame: paths and searches by type still
    // find it, and BChild still gets its frame callback after A's.
    foundAfterDestroy =
        scene.Find("B/BChild") != nullptr && scene.Find("B")->GetComponentInChildren<Probe>();
  };
  Step();
  EXPECT_TRUE(foundAfterDestroy);
  EXPECT_THAT(journal.Take(),
              ElementsAre("A:frame", "BChild:frame", "BChild:disabled", "BChild:destroyed"));
  EXPECT_EQ(scene.Find("B"), nullptr);
  EXPECT_TRUE(victimLifetime.expired());
  EXPECT_TRUE(rootLifetime.expired());
  ASSERT_EQ(scene.Roots().size(), 1u);
  Step();
  EXPECT_THAT(journal.Take(), ElementsAre("A:frame"));
}

TEST_F(DestructionTest, ObjectFreedAtOnceDuringAPassIsSkippedAndTheRestStillTick) {
  Probe* freer = nullptr;
  Scene& scene = OpenScene("Main", [&](Scene& s) {
    freer = s.CreateObject("A")->AddComponent<Probe>(journal);
    s.CreateObject("B")->AddComponent<Probe>(journal);
    s.CreateObject("C")->AddComponent<Probe>(journal);
  });
  Step();
  journal.Take();
  freer->onEveryFrame = [&] {
    freer->onEveryFrame = nullptr;
    engine->DestroyNow(*scene.Find("B"));  // as a scene unload does
  };
  Step();
  // B is freed while the pass is walking its list. Its entry must be skipped without making the
  // pass miss C.
  EXPECT_THAT(journal.Take(), ElementsAre("A:frame", "B:disabled", "B:destroyed", "C:frame"));
  Step();
  EXPECT_THAT(journal.Take(), ElementsAre("A:frame", "C:frame"));
  // The freed entry has left the list by now, so A and C are counted and no empty place.
  EXPECT_EQ(engine->TickingCount(Component::kTickEveryFrame), 2);
}

TEST_F(DestructionTest, DestroyedComponentGoesAndItsObjectStays) {
  Probe* killer = nullptr;
  Probe* victim = nullptr;
  Scene& scene = OpenScene("Main", [&](Scene& s) {
    killer = s.CreateObject("A")->AddComponent<Probe>(journal);
    SceneObject* b = s.CreateObject("B");
    b->AddComponent<Host>();
    victim = b->AddComponent<Probe>(journal);
  });
  Step();
  journal.Take();
  killer->onEveryFrame = [&] {
    killer->onEveryFrame = nullptr;
    engine->Destroy(victim);
    engine->Destroy(victim);  // a second request changes nothing
  };
  Step();
  // The request comes from A's callback, ahead of B in the pass, and B still gets its last frame.
  // The doubled request gives one disabled and one destroyed entry.
  EXPECT_THAT(journal.Take(), ElementsAre("A:frame", "B:frame", "B:disabled", "B:destroyed"));
  SceneObject* b = scene.Find("B");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetComponent<Probe>(), nullptr);
  EXPECT_NE(b->GetComponent<Host>(), nullptr);
  EXPECT_EQ(b->Components().size(), 1u);
}

TEST_F(DestructionTest, OnDestroyedRunsOnlyForCreatedComponents) {
  Probe* killer = nullptr;
  Scene& scene = OpenScene("Main", [&](Scene& s) {
    killer = s.CreateObject("A")->AddComponent<Probe>(journal);
    SceneObject* dormant = s.CreateObject("Dormant");
    dormant->SetActive(false);
    dormant->AddComponent<Probe>(journal);
    s.CreateObject("Disabled")->AddComponent<Probe>(journal)->SetEnabled(false);
  });
  Step();
  journal.Take();
  killer->onEveryFrame = [&] {
    killer->onEveryFrame = nullptr;
    engine->Destroy(scene.Find("Dormant"));
    engine->Destroy(scene.Find("Disabled"));
  };
  Step();
  // The dormant one was never created; the disabled one was created but never enabled.
  EXPECT_THAT(journal.Take(), ElementsAre("A:frame", "Disabled:destroyed"));
  // Both objects are gone, including the one whose component had no callback to run.
  EXPECT_EQ(scene.Roots().size(), 1u);
}

// Destroy requests for an object and for something inside it, in both orders.
struct NestedDestroyCase {
  const char* name;
  // True asks for the parent's destruction before the inner one.
  bool outerFirst;
  // True destroys only the probe on the child, false the whole child object.
  bool innerIsComponent;
};

// GoogleTest finds this function through the argument's type and prints the name of a failing case
// instead of its raw bytes.
void PrintTo(const NestedDestroyCase& c, std::ostream* os) { *os << c.name; }

class NestedDestroyTest : public EngineFixture,
                          public ::testing::WithParamInterface<NestedDestroyCase> {};

TEST_P(NestedDestroyTest, EverythingGoesOnceWithOneCallbackEach) {
  const NestedDestroyCase& c = GetParam();
  Probe* killer = nullptr;
  Probe* childProbe = nullptr;
  Scene& scene = OpenScene("Main", [&](Scene& s) {
    killer = s.CreateObject("A")->AddComponent<Probe>(journal);
    SceneObject* parent = s.CreateObject("Parent");
    parent->AddComponent<Probe>(journal);
    childProbe = parent->CreateChild("Child")->AddComponent<Probe>(journal);
  });
  Step();
  journal.Take();
  killer->onEveryFrame = [&] {
    killer->onEveryFrame = nullptr;
    auto destroyInner = [&] {
      if (c.innerIsComponent) {
        engine->Destroy(childProbe);
      } else {
        engine->Destroy(&childProbe->Object());
      }
    };
    // Exactly one of the two conditions holds, so the inner request is made once, before or after
    // the parent's.
    if (!c.outerFirst) destroyInner();
    engine->Destroy(scene.Find("Parent"));
    if (c.outerFirst) destroyInner();
  };
  Step();
  const auto entries = journal.Take();
  // Only the number of each callback is compared, because the order between parent and child is
  // not what this test fixes.
  for (const char* entry :
       {"Parent:disabled", "Parent:destroyed", "Child:disabled", "Child:destroyed"})
    EXPECT_EQ(std::count(entries.begin(), entries.end(), entry), 1) << entry;
  EXPECT_EQ(scene.Find("Parent"), nullptr);
  ASSERT_EQ(scene.Roots().size(), 1u);
  // Another frame shows that no leftover request acts on something already freed.
  Step();
  EXPECT_THAT(journal.Take(), ElementsAre("A:frame"));
}

INSTANTIATE_TEST_SUITE_P(
    Orders, NestedDestroyTest,
    ::testing::Values(NestedDestroyCase{"ParentThenChild", true, false},
                      NestedDestroyCase{"ChildThenParent", false, false},
                      NestedDestroyCase{"ParentThenChildComponent", true, true},
                      NestedDestroyCase{"ChildComponentThenParent", false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DestructionTest, DestroyRequestedByOnDestroyedHappensInTheSameFrame) {
  Probe* killer = nullptr;
  Probe* first = nullptr;
  Scene& scene = OpenScene("Main", [&](Scene& s) {
    killer = s.CreateObject("A")->AddComponent<Probe>(journal);
    first = s.CreateObject("First")->AddComponent<Probe>(journal);
    s.CreateObject("Second")->AddComponent<Probe>(journal);
  });
  Step();
  journal.Take();
  // This request arrives while pending destroys are being carried out, so that work has to go on
  // until no new request is left, within the same frame.
  first->onDestroyed = [&] { engine->Destroy(scene.Find("Second")); };
  killer->onEveryFrame = [&] {
    killer->onEveryFrame = nullptr;
    engine->Destroy(&first->Object());
  };
  Step();
  EXPECT_THAT(WithoutFrames(journal.Take()), ElementsAre("First:disabled", "First:destroyed",
                                                         "Second:disabled", "Second:destroyed"));
  EXPECT_EQ(scene.Roots().size(), 1u);
}

TEST_F(DestructionTest, QuitRunsApplicationQuitThenDisableThenDestroy) {
  OpenScene("Main", [&](Scene& s) {
    s.CreateObject("A")->AddComponent<Probe>(journal);
    s.CreateObject("B")->AddComponent<Probe>(journal);
    SceneObject* dormant = s.CreateObject("Dormant");
    dormant->SetActive(false);
    dormant->AddComponent<Probe>(journal);
  });
  Step();
  journal.Take();
  // Called between frames, so it takes effect at once. Every quit callback runs before the first
  // component is disabled; after that A is finished completely before B. The dormant probe was
  // never created and gets no callback.
  engine->Quit();
  EXPECT_THAT(journal.Take(), ElementsAre("A:quit", "B:quit", "A:disabled", "A:destroyed",
                                          "B:disabled", "B:destroyed"));
  EXPECT_TRUE(engine->HasQuit());
  EXPECT_EQ(engine->Scenes().SceneCount(), 0);

  // After a quit, a second Quit and further steps have no effect, and destroying the engine
  // reports nothing more.
  const long frames = engine->Time().frameCount;
  engine->Quit();
  Step();
  EXPECT_EQ(engine->Time().frameCount, frames);
  engine.reset();
  EXPECT_THAT(journal.Take(), IsEmpty());
}

TEST_F(DestructionTest, QuitDuringAFrameTakesEffectWhenTheFrameEnds) {
  Probe* quitter = nullptr;
  OpenScene("Main", [&](Scene& s) {
    quitter = s.CreateObject("A")->AddComponent<Probe>(journal);
    s.CreateObject("B")->AddComponent<Probe>(journal);
  });
  Step();
  journal.Take();
  quitter->onEveryFrame = [&] {
    engine->Quit();
    // Within a frame a quit is only noted, so B, which comes later in the pass, still gets its
    // frame.
    EXPECT_FALSE(engine->HasQuit());
  };
  Step();
  EXPECT_THAT(journal.Take(), ElementsAre("A:frame", "B:frame", "A:quit", "B:quit", "A:disabled",
                                          "A:destroyed", "B:disabled", "B:destroyed"));
  EXPECT_TRUE(engine->HasQuit());
}

TEST_F(DestructionTest, DestroyingTheEngineClosesEveryScene) {
  OpenScene("Main", [&](Scene& s) { s.CreateObject("A")->AddComponent<Probe>(journal); });
  OpenScene("Other", [&](Scene& s) { s.CreateObject("B")->AddComponent<Probe>(journal); });
  Step();
  journal.Take();
  // Destroyed without a Quit: components still get their destroyed callback, but not the quit one.
  engine.reset();
  const auto entries = journal.Take();
  EXPECT_EQ(std::count(entries.begin(), entries.end(), "A:destroyed"), 1);
  EXPECT_EQ(std::count(entries.begin(), entries.end(), "B:destroyed"), 1);
  EXPECT_EQ(std::count(entries.begin(), entries.end(), "A:quit"), 0);
}

// Saves asked for during a frame become one commit at its end; quitting commits what the quit
// callbacks saved.
class SavingProbe : public Probe {
 public:
  using Probe::Probe;
  // How many saves the probe asks for in each frame; at zero it leaves the store alone until the
  // quit.
  int savesPerFrame = 0;
  void OnEveryFrame() override {
    for (int i = 0; i < savesPerFrame; ++i) {
      Prefs().SetInt("frame" + std::to_string(i), i);
      Prefs().Save();
    }
  }
  void OnApplicationQuit() override {
    Prefs().SetInt("quit", 1);
    Prefs().Save();
  }
};

TEST_F(DestructionTest, SavesOfOneFrameCommitOnceAtItsEndAndQuitCommitsItsOwn) {
  SavingProbe* saver = nullptr;
  OpenScene("Main",
            [&](Scene& s) { saver = s.CreateObject("A")->AddComponent<SavingProbe>(journal); });
  Step();
  // Taken after the first frame, so commits made during start-up do not enter the comparison.
  const int commits = prefs.CommitCount();
  Step();
  EXPECT_EQ(prefs.CommitCount(), commits) << "a frame that asks for no save commits nothing";

  saver->savesPerFrame = 3;
  Step();
  EXPECT_EQ(prefs.SaveCount(), 3);
  // Three requests in one frame count as three saves but reach the store as one commit.
  EXPECT_EQ(prefs.CommitCount(), commits + 1);
  // The commit clears the request; otherwise the next frame would commit again with nothing new.
  EXPECT_FALSE(prefs.SaveRequested());

  saver->savesPerFrame = 0;
  engine->Quit();
  EXPECT_EQ(prefs.GetInt("quit"), 1);
  // The quit happens between frames, so no end of frame follows to commit its save: the quit
  // itself has to do it.
  EXPECT_EQ(prefs.CommitCount(), commits + 2);
  EXPECT_FALSE(prefs.SaveRequested());
}

// An empty component that gives the lookups a type to search for.
struct Marker : Component {};

class LookupTest : public EngineFixture {
 protected:
  // Builds Root with a probe, Active below it with a probe and a marker, Deep below Active with a
  // marker, and the inactive Hidden below Root with a marker.
  void SetUp() override {
    Scene& s = OpenScene("Main", [this](Scene& scene) {
      root = scene.CreateObject("Root");
      rootProbe = root->AddComponent<Probe>(journal);
      SceneObject* active = root->CreateChild("Active");
      activeProbe = active->AddComponent<Probe>(journal);
      activeMarker = active->AddComponent<Marker>();
      deep = active->CreateChild("Deep");
      deepMarker = deep->AddComponent<Marker>();
      hidden = root->CreateChild("Hidden");
      hidden->SetActive(false);
      hiddenMarker = hidden->AddComponent<Marker>();
    });
    // The parameter of the function above hides the member of the same name, so the member is set
    // from the returned reference.
    scene = &s;
  }

  Scene* scene = nullptr;
  SceneObject* root = nullptr;
  SceneObject* deep = nullptr;
  SceneObject* hidden = nullptr;
  Probe* rootProbe = nullptr;
  Probe* activeProbe = nullptr;
  Marker* activeMarker = nullptr;
  Marker* deepMarker = nullptr;
  Marker* hiddenMarker = nullptr;
};

TEST_F(LookupTest, SameObjectChildrenAndParents) {
  EXPECT_EQ(root->GetComponent<Probe>(), rootProbe);
  EXPECT_EQ(root->GetComponent<Marker>(), nullptr);
  EXPECT_EQ(root->GetComponent<Component>(), rootProbe);  // by base type too

  EXPECT_EQ(root->GetComponentInChildren<Marker>(), activeMarker);
  EXPECT_EQ(deep->Parent()->GetComponentInChildren<Marker>(), activeMarker);  // own object first
  EXPECT_THAT(root->GetComponentsInChildren<Marker>(), ElementsAre(activeMarker, deepMarker));
  EXPECT_THAT(root->GetComponentsInChildren<Marker>(true),
              ElementsAre(activeMarker, deepMarker, hiddenMarker));
  // An inactive object is skipped even when the search starts on it, unless inactive ones are
  // asked for.
  EXPECT_EQ(hidden->GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(hidden->GetComponentInChildren<Marker>(true), hiddenMarker);

  EXPECT_EQ(deep->GetComponentInParent<Marker>(), deepMarker);  // own object first
  EXPECT_EQ(deep->GetComponentInParent<Probe>(), activeProbe);  // then the nearest parent
  // A search upwards may start from an inactive object.
  EXPECT_EQ(hidden->GetComponentInParent<Probe>(), rootProbe);
  EXPECT_EQ(root->GetComponentInParent<Marker>(), nullptr);
}

TEST_F(LookupTest, PathsAndFind) {
  // A path begins at a root, with or without a leading slash, and reaches inactive objects too.
  EXPECT_EQ(scene->Find("Root/Active/Deep"), deep);
  EXPECT_EQ(scene->Find("/Root/Active/Deep"), deep);
  EXPECT_EQ(scene->Find("Root/Hidden"), hidden);
  EXPECT_EQ(scene->Find("Root/Missing"), nullptr);
  EXPECT_EQ(scene->Find("Active"), nullptr);  // not a root
  // This path is relative to the object and leaves out its own name.
  EXPECT_EQ(root->FindChild("Active/Deep"), deep);
  EXPECT_EQ(deep->Path(), "/Root/Active/Deep");
}

using FindTest = EngineFixture;

TEST_F(FindTest, FindFirstActiveSkipsInactiveAndDisabledAcrossScenes) {
  Marker* enabledChild = nullptr;
  Marker* disabledRootMarker = nullptr;
  Marker* elsewhere = nullptr;
  OpenScene("First", [&](Scene& s) { s.CreateObject("Empty")->AddComponent<Probe>(journal); });
  // This scene holds three of the four markers: one on an inactive object, one disabled, and an
  // enabled one below the disabled one.
  OpenScene("Second", [&](Scene& s) {
    SceneObject* off = s.CreateObject("Off");
    off->SetActive(false);
    off->AddComponent<Marker>();
    SceneObject* holder = s.CreateObject("Holder");
    disabledRootMarker = holder->AddComponent<Marker>();
    disabledRootMarker->SetEnabled(false);
    enabledChild = holder->CreateChild("Child")->AddComponent<Marker>();
  });
  OpenScene("Third",
            [&](Scene& s) { elsewhere = s.CreateObject("Target")->AddComponent<Marker>(); });

  // Under a root whose own marker is disabled, the enabled one further down counts.
  EXPECT_EQ(engine->FindFirstActive<Marker>(), enabledChild);
  // With both markers on active objects disabled, the search has to go on to the next scene.
  enabledChild->SetEnabled(false);
  EXPECT_EQ(engine->FindFirstActive<Marker>(), elsewhere);
  elsewhere->Object().SetActive(false);
  EXPECT_EQ(engine->FindFirstActive<Marker>(), nullptr);
  // FindAll looks at the objects' activity and not at the enabled flag. Off and Target are
  // inactive by now, while Holder and Child are active with disabled markers, which makes 4 with
  // inactive objects and 2 without.
  EXPECT_EQ(engine->FindAll<Marker>(true).size(), 4u);
  EXPECT_EQ(engine->FindAll<Marker>(false).size(), 2u);  // on active objects, enabled or not
}

// The answer is kept between changes: each move in the hierarchy, each destruction and each
// other engine must be seen by the next lookup.
TEST_F(FindTest, FindFirstActiveFollowsMovesDestructionAndOtherEngines) {
  SceneObject *a = nullptr, *b = nullptr;
  Marker *onA = nullptr, *onB = nullptr;
  OpenScene("Only", [&](Scene& s) {
    a = s.CreateObject("A");
    onA = a->AddComponent<Marker>();
    b = s.CreateObject("B");
    onB = b->AddComponent<Marker>();
  });
  // Each lookup in this test follows a change that makes the answer before it wrong.
  EXPECT_EQ(engine->FindFirstActive<Marker>(), onA);
  a->SetParent(b, true);  // below B, whose own marker comes first
  EXPECT_EQ(engine->FindFirstActive<Marker>(), onB);
  engine->KeepAcrossScenes(a);  // a root of the persistent scene, which comes first
  EXPECT_EQ(engine->FindFirstActive<Marker>(), onA);
  {
    // A second engine holds a component of the same type. An answer kept for the type alone would
    // be handed to the wrong engine.
    MemoryPreferenceStore otherPrefs;
    Engine other(otherPrefs);
    Marker* theirs = nullptr;
    other.Scenes().SetBuildList(
        {{"Theirs", [&](Scene& s) { theirs = s.CreateObject("C")->AddComponent<Marker>(); }}});
    ASSERT_TRUE(other.Scenes().LoadSceneNow("Theirs"));
    EXPECT_EQ(other.FindFirstActive<Marker>(), theirs);
    EXPECT_EQ(engine->FindFirstActive<Marker>(), onA);
  }
  // The remembered marker goes with its object at the end of the frame, so the lookup must return
  // to the one on B.
  engine->Destroy(a);
  Step();
  EXPECT_EQ(engine->FindFirstActive<Marker>(), onB);
}

// Derived from Marker, so a search for Marker must include it, while a search for LateMarker must
// leave plain markers out.
struct LateMarker : Marker {};

// What FindAll answers: a walk of the open scenes, depth first in child order.
template <class T>
std::vector<T*> Walked(Engine& engine, bool includeInactive) {
  // Asks each root for its subtree instead of calling FindAll, which gives an expected order that
  // does not come from the code under test.
  std::vector<T*> out;
  for (Scene* scene : engine.Scenes().AllScenes())
    for (const auto& root : scene->Roots())
      for (T* found : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(found);
  return out;
}

// FindAll reads an index kept through every way a component comes and goes and every move of an
// object, and still answers in the scenes' order: each step is checked against a walk of them.
TEST_F(FindTest, FindAllFollowsEveryChangeInHierarchyOrder) {
  SceneObject *a = nullptr, *child = nullptr, *hidden = nullptr, *c = nullptr;
  OpenScene("First", [&](Scene& s) {
    a = s.CreateObject("A");
    a->AddComponent<Marker>();
    child = a->CreateChild("Child");
    // Two markers on one object, the derived one first, show whether components of one object keep
    // the order in which they were added.
    child->AddComponent<LateMarker>();
    child->AddComponent<Marker>();
    hidden = s.CreateObject("Hidden");
    hidden->SetActive(false);
    hidden->AddComponent<Marker>();
  });
  // Loading fails after one marker has been added, so the index must not keep components of an
  // abandoned scene.
  AddScene("Broken", [](Scene& s) {
    s.CreateObject("Half")->AddComponent<Marker>();
    throw std::runtime_error("bad data");
  });
  OpenScene("Second", [&](Scene& s) { c = s.CreateObject("C"); });
  c->AddComponent<Marker>();  // added to a loaded scene
  ASSERT_FALSE(engine->Scenes().LoadSceneNow("Broken"));
  auto expectWalkOrder = [this](const char* step) {
    // Adds the name of the step to a failure, since the same checks run after each change.
    SCOPED_TRACE(step);
    for (const bool includeInactive : {false, true}) {
      EXPECT_EQ(engine->FindAll<Marker>(includeInactive), Walked<Marker>(*engine, includeInactive));
      EXPECT_EQ(engine->FindAll<LateMarker>(includeInactive),
                Walked<LateMarker>(*engine, includeInactive));
      // Searching for the base type compares every component in the scenes, not only the markers.
      EXPECT_EQ(engine->FindAll<Component>(includeInactive),
                Walked<Component>(*engine, includeInactive));
    }
  };
  expectWalkOrder("loaded");
  // One on A, two on Child, one on Hidden and one on C; a sixth would be the marker of the scene
  // that failed to load.
  EXPECT_EQ(engine->FindAll<Marker>(true).size(), 5u);

  a->AddComponent<LateMarker>();  // after the object's own, before its children's
  a->CreateChild("Late")->AddComponent<Marker>();
  child->SetParent(c);  // into the other scene
  expectWalkOrder("added and moved");
  hidden->SetActive(true);
  engine->KeepAcrossScenes(c);  // the persistent scene comes first
  expectWalkOrder("shown and kept");

  engine->Destroy(child->GetComponent<Marker>());
  engine->Destroy(a->FindChild("Late"));
  // No frame has run since the two requests, so the doomed components are still in the scenes and
  // must still be listed.
  expectWalkOrder("being destroyed");
  Step();
  expectWalkOrder("destroyed");
  // C was moved to the persistent scene with Child below it, so both outlive the scene in which
  // Child was created.
  engine->Scenes().UnloadSceneAsync("First");
  Step();
  expectWalkOrder("unloaded");
  EXPECT_EQ(engine->FindAll<Marker>(true).size(), 2u);  // c's own and the child's LateMarker
}

}  // namespace
}  // namespace platform::test
