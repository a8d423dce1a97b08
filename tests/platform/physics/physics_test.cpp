/*
 * Drives an engine frame by frame and checks which colliders physics pairs up and in what order
 * the trigger callbacks arrive. A test builds objects with Make, attaches journal-writing
 * components with Listen, advances with PhysicsStep and compares what the shared journal took down
 * with an exact sequence. Creation order therefore matters: within a pair the collider enabled
 * first hears first, and components on one object hear in the order they were added. Other tests
 * call the overlap and world-geometry functions directly, with no frame at all.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "support/engine_fixture.h"

namespace platform {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Records each trigger callback as "tag:enter:Other" (the other collider's object).
class TriggerLog : public Component {
 public:
  TriggerLog(test::Journal& journal, std::string tag) : _journal(journal), _tag(std::move(tag)) {}
  std::function<void(Collider&)> onEnter;
  std::function<void(Collider&)> onLeave;

  void OnTriggerEnter(Collider& other) override {
    _journal.Add(_tag + ":enter:" + other.Name());
    // The hook is copied before the call, so it stays alive while running even if it reassigns
    // onEnter or frees this component. The journal line is written first, so events the hook
    // causes come after it.
    if (auto hook = onEnter) hook(other);
  }
  void OnTriggerStay(Collider& other) override { _journal.Add(_tag + ":stay:" + other.Name()); }
  void OnTriggerLeave(Collider& other) override {
    _journal.Add(_tag + ":leave:" + other.Name());
    if (auto hook = onLeave) hook(other);
  }

 private:
  // Borrowed from the fixture, so the journal must outlive the component.
  test::Journal& _journal;
  std::string _tag;
};

// Hears enters and leaves only; stays are not worth calling it for.
class EdgeLog : public Component {
 public:
  explicit EdgeLog(test::Journal& journal) : _journal(journal) {}
  void OnTriggerEnter(Collider& other) override { _journal.Add("edge:enter:" + other.Name()); }
  void OnTriggerLeave(Collider& other) override { _journal.Add("edge:leave:" + other.Name()); }

 private:
  test::Journal& _journal;
};

// Hears stays only, and hands each on to the base as an override may do.
class StayCallsBase : public Component {
 public:
  explicit StayCallsBase(test::Journal& journal) : _journal(journal) {}
  void OnTriggerStay(Collider& other) override {
    Component::OnTriggerStay(other);
    _journal.Add("base:stay:" + other.Name());
  }

 private:
  test::Journal& _journal;
};

// Start values for one collider and its transform. Make copies every field whatever the shape, so
// a field the shape has no use for, such as size on a sphere, does no harm.
struct Body {
  ColliderShape shape = ColliderShape::Sphere;
  glm::vec3 position{0.0f};
  glm::vec3 euler{0.0f};  // degrees
  glm::vec3 scale{1.0f};
  glm::vec3 size{1.0f};
  float radius = 0.5f;
  float height = 2.0f;
};

Body SphereAt(glm::vec3 position, float radius = 0.5f) {
  Body b;
  b.position = position;
  b.radius = radius;
  return b;
}
Body BoxAt(glm::vec3 position, glm::vec3 size, glm::vec3 euler = glm::vec3(0.0f)) {
  Body b;
  b.shape = ColliderShape::Box;
  b.position = position;
  b.size = size;
  b.euler = euler;
  return b;
}
// The height includes both caps: height 4 with radius 0.5 leaves a core of 4 - 2 * 0.5 = 3,
// standing along the local y axis until euler turns it.
Body CapsuleAt(glm::vec3 position, float radius, float height, glm::vec3 euler = glm::vec3(0.0f)) {
  Body b;
  b.shape = ColliderShape::Capsule;
  b.position = position;
  b.radius = radius;
  b.height = height;
  b.euler = euler;
  return b;
}

class PhysicsTest : public test::EngineFixture {
 protected:
  // The base fixture is built before this initializer runs, so OpenScene can already be called
  // here.
  PhysicsTest() : scene(OpenScene("Main")) {}

  // The returned pointer is not owned by the test: it dangles once the object is destroyed. The
  // fields are filled in after AddComponent, which is in time because pairs are not looked for
  // until the next physics step.
  Collider* Make(const std::string& name, const Body& body, bool trigger) {
    SceneObject* object = scene.CreateObject(name);
    Transform& t = object->Transform();
    t.SetLocalPosition(body.position);
    t.SetEulerAngles(body.euler);
    t.SetLocalScale(body.scale);
    auto* c = object->AddComponent<Collider>();
    c->shape = body.shape;
    c->size = body.size;
    c->radius = body.radius;
    c->height = body.height;
    c->isTrigger = trigger;
    return c;
  }
  // The log goes on the collider's object, not on the collider, so it hears for every collider
  // that object carries and survives the collider being disabled.
  TriggerLog* Listen(Collider* collider, const std::string& tag) {
    return collider->Object().AddComponent<TriggerLog>(journal, tag);
  }
  // One frame of exactly one physics step.
  void PhysicsStep(int steps = 1) {
    for (int i = 0; i < steps; ++i) engine->Step(Time::kPhysicsStep);
  }
  Physics& physics() { return engine->System<Physics>(); }

  Scene& scene;
};

TEST_F(PhysicsTest, ShapesOverlapByTheirWorldGeometry) {
  struct Case {
    const char* what;
    Body a, b;
    bool overlap;
  };
  // Unscaled, the radii 0.5 + 0.5 = 1 would not reach the sphere at 1.9; scaled, 1.5 + 0.5 = 2
  // does.
  Body tall = SphereAt({0, 0, 0});
  tall.scale = {1, 3, 1};  // a sphere scales by its largest axis: radius 1.5
  // Likewise 0.5 + 0.5 = 1 would miss the sphere at 1.4, while the scaled 1 + 0.5 = 1.5 reaches
  // it.
  Body wide = CapsuleAt({0, 0, 0}, 0.5f, 4.0f);
  wide.scale = {2, 1, 1};  // capsule radius by the larger of x and z: 1
  // Most rows come in pairs just inside and just outside a limit, and exact touching counts as
  // overlap (distance 2, radii 1 + 1). The box corner is at (1, 1, 1): a sphere at 1.3 is 0.3 *
  // 1.73 = 0.52 away, beyond its radius 0.5, while at 1.25 it is 0.43 away. The crossed box edges
  // each reach 1.41 along x, so they meet below 2.83: 2.95 is clear and 2.7 is not. The lying
  // capsule ends at x = 2, between box faces at 1.9 and 2.1.
  const std::vector<Case> cases = {
      {"spheres touching", SphereAt({0, 0, 0}, 1), SphereAt({2, 0, 0}, 1), true},
      {"spheres apart", SphereAt({0, 0, 0}, 1), SphereAt({2.01f, 0, 0}, 1), false},
      {"sphere off a box corner", BoxAt({0, 0, 0}, glm::vec3(2)), SphereAt(glm::vec3(1.3f)), false},
      {"sphere on a box corner", BoxAt({0, 0, 0}, glm::vec3(2)), SphereAt(glm::vec3(1.25f)), true},
      {"sphere inside a box", BoxAt({0, 0, 0}, glm::vec3(4)), SphereAt({0.5f, 0, 0}, 0.1f), true},
      // A box turned 45 degrees about y: its face x+z = 1.41 stands between the two.
      {"turned box clear of a corner", BoxAt({0, 0, 0}, glm::vec3(2), {0, 45, 0}),
       BoxAt({2.2f, 0, 2.2f}, glm::vec3(2)), false},
      {"turned box into a corner", BoxAt({0, 0, 0}, glm::vec3(2), {0, 45, 0}),
       BoxAt({1.6f, 0, 1.6f}, glm::vec3(2)), true},
      // Edges crossing: only the cross product of the two edges separates these.
      {"crossed edges apart", BoxAt({0, 0, 0}, glm::vec3(2), {0, 0, 45}),
       BoxAt({2.95f, 0, 0}, glm::vec3(2), {0, 45, 0}), false},
      {"crossed edges touching", BoxAt({0, 0, 0}, glm::vec3(2), {0, 0, 45}),
       BoxAt({2.7f, 0, 0}, glm::vec3(2), {0, 45, 0}), true},
      // An upright capsule of height 4 and radius 0.5 reaches 2 up, its core 1.5.
      {"sphere over a capsule's cap", CapsuleAt({0, 0, 0}, 0.5f, 4), SphereAt({0, 2.9f, 0}), false},
      {"sphere on a capsule's cap", CapsuleAt({0, 0, 0}, 0.5f, 4), SphereAt({0, 2.4f, 0}), true},
      {"sphere beside a capsule", CapsuleAt({0, 0, 0}, 0.5f, 4), SphereAt({1.1f, 0, 0}), false},
      {"lying capsule against a box", CapsuleAt({0, 0, 0}, 0.5f, 4, {0, 0, 90}),
       BoxAt({2.4f, 0, 0}, glm::vec3(1)), true},
      {"lying capsule short of a box", CapsuleAt({0, 0, 0}, 0.5f, 4, {0, 0, 90}),
       BoxAt({2.6f, 0, 0}, glm::vec3(1)), false},
      {"capsule by a box's vertical edge", CapsuleAt({0, 0, 0}, 0.5f, 4),
       BoxAt({1.5f, 0, 1.5f}, glm::vec3(2)), false},
      {"capsule through a box", CapsuleAt({0, 0, 0}, 0.1f, 10), BoxAt({0, 0, 0}, glm::vec3(1)),
       true},
      {"crossed capsules close", CapsuleAt({0, 0, 0}, 0.5f, 4),
       CapsuleAt({0, 0, 0.9f}, 0.5f, 4, {0, 0, 90}), true},
      {"crossed capsules apart", CapsuleAt({0, 0, 0}, 0.5f, 4),
       CapsuleAt({0, 0, 1.1f}, 0.5f, 4, {0, 0, 90}), false},
      {"scaled sphere", tall, SphereAt({1.9f, 0, 0}), true},
      {"scaled capsule", wide, SphereAt({1.4f, 0, 0}), true},
  };
  for (const Case& c : cases) {
    Collider* a = Make("A", c.a, false);
    Collider* b = Make("B", c.b, false);
    EXPECT_EQ(Physics::Overlap(*a, *b), c.overlap) << c.what;
    // The answer must not depend on argument order, even when the two shapes differ.
    EXPECT_EQ(Physics::Overlap(*b, *a), c.overlap) << c.what << " (swapped)";
    engine->DestroyNow(a->Object());
    engine->DestroyNow(b->Object());
  }
}

TEST_F(PhysicsTest, EnterStayLeaveReachBothObjects) {
  Collider* zone = Make("Zone", SphereAt({0, 0, 0}, 1), true);
  Collider* mover = Make("Mover", BoxAt({5, 0, 0}, glm::vec3(1)), false);
  Listen(zone, "zone");
  Listen(mover, "mover");
  auto* edges = zone->Object().AddComponent<EdgeLog>(journal);
  zone->Object().AddComponent<StayCallsBase>(journal);
  // The box's near face is at 4.5, well outside radius 1, so merely registering the colliders must
  // report nothing.
  PhysicsStep();
  EXPECT_THAT(journal.Take(), IsEmpty());

  // Now the near face is at 1.2 - 0.5 = 0.7, inside the zone's radius of 1.
  mover->Transform().SetPosition({1.2f, 0, 0});
  PhysicsStep();
  EXPECT_THAT(journal.Take(),
              ElementsAre("zone:enter:Mover", "edge:enter:Mover", "mover:enter:Zone"));
  EXPECT_TRUE(physics().AreOverlapping(*zone, *mover));
  PhysicsStep(2);
  // Stays reach only the types that override them, each step.
  EXPECT_THAT(journal.Take(), ElementsAre("zone:stay:Mover", "base:stay:Mover", "mover:stay:Zone",
                                          "zone:stay:Mover", "base:stay:Mover", "mover:stay:Zone"));
  // EdgeLog does not override the stay callback, so it is not even marked as wanting that tick.
  EXPECT_FALSE(edges->Ticks(Component::kTickTriggerStay));

  // A parent's move carries the collider out.
  SceneObject* carrier = scene.CreateObject("Carrier");
  mover->Object().SetParent(carrier);
  // Only the parent's transform is touched: the mover goes from 1.2 to 4.2, its near face to 3.7,
  // and physics has to notice although nothing was set on the mover itself.
  carrier->Transform().SetPosition({3, 0, 0});
  PhysicsStep();
  EXPECT_THAT(journal.Take(),
              ElementsAre("zone:leave:Mover", "edge:leave:Mover", "mover:leave:Zone"));
  EXPECT_EQ(physics().OverlapCount(), 0);
}

TEST_F(PhysicsTest, OnlyPairsWithATriggerOnDifferentObjectsCount) {
  Collider* solidA = Make("SolidA", SphereAt({0, 0, 0}, 1), false);
  Collider* solidB = Make("SolidB", SphereAt({0.5f, 0, 0}, 1), false);
  Listen(solidA, "a");
  Listen(solidB, "b");
  // A second, trigger, collider on A's own object overlaps A but never pairs with it.
  auto* own = solidA->Object().AddComponent<Collider>();
  // Of the three possible pairs one counts: SolidA with SolidB has no trigger, and SolidA with
  // this collider shares an object, which leaves SolidB with this one. SolidB was enabled earlier
  // than this collider, so "b" is told first.
  own->SetSphere(1.0f);
  own->isTrigger = true;
  PhysicsStep();
  // Within a pair, the collider enabled first hears first.
  EXPECT_THAT(journal.Take(), ElementsAre("b:enter:SolidA", "a:enter:SolidB"));
  EXPECT_EQ(physics().OverlapCount(), 1);

  // Turning the trigger flag off ends the pair at the next step.
  own->isTrigger = false;
  PhysicsStep();
  EXPECT_THAT(journal.Take(), ElementsAre("b:leave:SolidA", "a:leave:SolidB"));
}

TEST_F(PhysicsTest, DisabledListenersAndInactiveObjectsHearNothing) {
  Collider* zone = Make("Zone", SphereAt({0, 0, 0}, 1), true);
  Collider* mover = Make("Mover", SphereAt({0.5f, 0, 0}), false);
  TriggerLog* zoneLog = Listen(zone, "zone");
  Listen(mover, "mover");
  // Disabling the listener silences that component alone; the zone's collider keeps working, so
  // the mover still hears its enter.
  zoneLog->SetEnabled(false);
  PhysicsStep();
  EXPECT_THAT(journal.Take(), ElementsAre("mover:enter:Zone"));

  Collider* hidden = Make("Hidden", SphereAt({0, 0.5f, 0}), false);
  Listen(hidden, "hidden");
  hidden->Object().SetActive(false);
  // Moved while inactive to a place deep inside the zone, so being inactive is the one thing that
  // keeps it out of the pairs and out of the collider count below.
  hidden->Transform().SetPosition({0, 0.1f, 0});
  PhysicsStep();
  EXPECT_THAT(journal.Take(), ElementsAre("mover:stay:Zone"));
  EXPECT_EQ(physics().ColliderCount(), 2);
}

TEST_F(PhysicsTest, ColliderThatStopsWhileOverlappingLeavesAtOnce) {
  Collider* zone = Make("Zone", SphereAt({0, 0, 0}, 1), true);
  Collider* mover = Make("Mover", SphereAt({0.5f, 0, 0}), false);
  Listen(zone, "zone");
  Listen(mover, "mover");
  PhysicsStep();
  // Take also empties the journal, so the next check sees just what happens after this point.
  journal.Take();

  // The collider alone: its object's other components still hear the leave.
  mover->SetEnabled(false);
  EXPECT_THAT(journal.Take(), ElementsAre("zone:leave:Mover", "mover:leave:Zone"));
  // The leave was handed out by SetEnabled itself, before any step; this step must not report it a
  // second time.
  PhysicsStep();
  EXPECT_THAT(journal.Take(), IsEmpty());
  mover->SetEnabled(true);
  PhysicsStep();
  EXPECT_THAT(journal.Take(), ElementsAre("zone:enter:Mover", "mover:enter:Zone"));

  // A deactivated object's own components are off already.
  mover->Object().SetActive(false);
  EXPECT_THAT(journal.Take(), ElementsAre("zone:leave:Mover"));
  mover->Object().SetActive(true);
  PhysicsStep();
  journal.Take();

  // Destroyed: the leave comes at the end of the frame, while the collider still exists.
  engine->Destroy(&mover->Object());
  engine->Step(0.001);  // no physics step in this frame
  EXPECT_THAT(journal.Take(), ElementsAre("zone:leave:Mover"));
  EXPECT_EQ(physics().ColliderCount(), 1);
  EXPECT_EQ(physics().OverlapCount(), 0);
}

TEST_F(PhysicsTest, ObjectMarkedForDestructionLeavesAtTheNextStep) {
  Collider* zone = Make("Zone", SphereAt({0, 0, 0}, 1), true);
  Collider* mover = Make("Mover", SphereAt({0.5f, 0, 0}), false);
  Listen(zone, "zone");
  Listen(mover, "mover");
  PhysicsStep();
  journal.Take();
  // Destroyed from a physics callback: the step of that frame already leaves it out.
  class Destroyer : public Component {
   public:
    void OnPhysicsStep() override {
      // Destroy only marks the object, which goes at the end of the frame. This callback runs
      // before the same step's trigger pass, so that pass meets an object that is marked but still
      // exists.
      if (victim) Engine().Destroy(victim);
      // Cleared so that a later step cannot use a pointer to an object that is gone.
      victim = nullptr;
    }
    SceneObject* victim = nullptr;
  };
  zone->Object().AddComponent<Destroyer>()->victim = &mover->Object();
  PhysicsStep();
  // The marked mover no longer hears callbacks itself; just the zone is told.
  EXPECT_THAT(journal.Take(), ElementsAre("zone:leave:Mover"));
}

TEST_F(PhysicsTest, CallbacksMayTurnCollidersOffDuringTheHandOut) {
  Collider* mover = Make("Mover", SphereAt({0, 0, 0}, 0.5f), false);
  // Three triggers round the mover, clear of each other.
  Collider* first = Make("First", SphereAt({0.9f, 0, 0}), true);
  // Each trigger is 0.9 from the mover, within 0.5 + 0.5 = 1. First and Second are 1.8 apart, and
  // Third is 0.9 * 1.41 = 1.27 from either, so the triggers form no pairs among themselves.
  Collider* second = Make("Second", SphereAt({-0.9f, 0, 0}), true);
  Collider* third = Make("Third", SphereAt({0, 0.9f, 0}), true);
  TriggerLog* firstLog = Listen(first, "first");
  Listen(second, "second");
  Listen(third, "third");
  Listen(mover, "mover");
  // The first to hear of the mover switches the mover's collider off: enters still pending for
  // it are dropped, and the pairs already reported leave within the same hand-out.
  firstLog->onEnter = [&](Collider& other) {
    other.SetEnabled(false);
    // A delayed destruction: Third survives the hand-out and is gone by the end of the frame, as
    // the Find below confirms.
    engine->Destroy(&third->Object());
  };
  PhysicsStep();
  EXPECT_THAT(journal.Take(), ElementsAre("mover:enter:First", "first:enter:Mover",
                                          "mover:leave:First", "first:leave:Mover"));
  EXPECT_EQ(physics().OverlapCount(), 0);
  PhysicsStep();
  EXPECT_THAT(journal.Take(), IsEmpty());
  EXPECT_EQ(scene.Find("Third"), nullptr);

  // Enabled again it registers anew, after the others.
  mover->SetEnabled(true);
  // Must be cleared before the step: the hook would switch the mover off again and use the third
  // pointer, whose object has been freed.
  firstLog->onEnter = nullptr;
  PhysicsStep();
  EXPECT_THAT(journal.Take(), ElementsAre("first:enter:Mover", "mover:enter:First",
                                          "second:enter:Mover", "mover:enter:Second"));
}

TEST_F(PhysicsTest, ObjectFreedDuringTheHandOutIsSkippedSafely) {
  Collider* zone = Make("Zone", SphereAt({0, 0, 0}, 1), true);
  Collider* a = Make("A", SphereAt({0.1f, 0, 0}), false);
  Make("B", SphereAt({-0.1f, 0, 0}), false);
  TriggerLog* zoneLog = Listen(zone, "zone");
  Listen(a, "a");
  auto freeNow = [&](const char* name) {
    // Looked up by name on each call, so a second call after the object has gone finds null and
    // does nothing instead of freeing it twice.
    if (SceneObject* victim = scene.Find(name))
      engine->DestroyNow(*victim);  // as a scene unload does
  };
  // Freed outright in the middle of the hand-out, its own enter still to come.
  zoneLog->onEnter = [&](Collider&) { freeNow("B"); };
  // A and B are both solid, so the two pairs are those with the zone. A's comes first, its hook
  // frees B, and B's enter must be dropped without touching the freed collider.
  PhysicsStep();
  EXPECT_THAT(journal.Take(), ElementsAre("zone:enter:A", "a:enter:Zone"));
  EXPECT_EQ(physics().ColliderCount(), 2);
  zoneLog->onEnter = nullptr;

  // Freed with its own leave still to come.
  Collider* c = Make("C", SphereAt({0, 0.1f, 0}), false);
  Listen(c, "c");
  PhysicsStep();
  journal.Take();
  // Both go out of the zone in the same step. A's leave is handed out first and its hook frees C,
  // whose own leave is then still pending. The c pointer must not be used after that step.
  a->Transform().SetPosition({5, 0, 0});
  c->Transform().SetPosition({-5, 0, 0});
  zoneLog->onLeave = [&](Collider&) { freeNow("C"); };
  PhysicsStep();
  EXPECT_THAT(journal.Take(), ElementsAre("zone:leave:A", "a:leave:Zone"));
  EXPECT_EQ(physics().ColliderCount(), 2);
}

TEST_F(PhysicsTest, BroadPhaseFindsExactlyThePairsOfABruteForceTest) {
  // The fixed seed gives the same generator sequence on every run, so a failing pair of indices
  // can be reproduced.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> place(-30.0f, 30.0f), unit(0.0f, 1.0f), turn(0.0f, 360.0f);
  std::vector<Collider*> colliders;
  for (int i = 0; i < 400; ++i) {
    // Height is squeezed to -3..3 while x and z span -30..30, which packs the shapes closely
    // enough for many to overlap.
    const glm::vec3 p(place(random), place(random) * 0.1f, place(random));
    Body body;
    switch (i % 3) {
      case 0:
        body = SphereAt(p, 0.3f + 2.0f * unit(random));
        break;
      case 1:
        body = BoxAt(p, {0.5f + 3 * unit(random), 0.5f + unit(random), 0.5f + 3 * unit(random)},
                     {turn(random), turn(random), 0});
        break;
      default:
        body = CapsuleAt(p, 0.2f + unit(random), 1.0f + 4 * unit(random),
                         {turn(random), 0, turn(random)});
    }
    // Shape repeats every 3 and trigger every 4, so over 12 colliders each shape occurs both as a
    // trigger and as a solid. Of the 400, 100 are triggers.
    colliders.push_back(Make("C" + std::to_string(i), body, i % 4 == 0));
  }
  PhysicsStep();
  int expected = 0;
  for (std::size_t i = 0; i < colliders.size(); ++i)
    for (std::size_t j = i + 1; j < colliders.size(); ++j) {
      // The reference uses the same exact overlap test as the rows above, so what is checked here
      // is the choice of pairs, over all 400 * 399 / 2 = 79800 of them, and not the shape
      // mathematics.
      const bool counts = (colliders[i]->isTrigger || colliders[j]->isTrigger) &&
                          Physics::Overlap(*colliders[i], *colliders[j]);
      expected += counts;
      ASSERT_EQ(physics().AreOverlapping(*colliders[i], *colliders[j]), counts)
          << i << " and " << j;
    }
  // The total catches a pair stored twice or left over, which asking about pairs one by one would
  // not show.
  EXPECT_EQ(physics().OverlapCount(), expected);
  EXPECT_GT(expected, 20);  // the layout is dense enough to test something
}

TEST_F(PhysicsTest, BadShapeIsReportedOnceAndLeftOut) {
  LogCapture log;
  Collider* bad = Make("Bad", SphereAt({0, 0, 0}, -1.0f), true);
  Make("Good", SphereAt({0, 0, 0}, 1.0f), false);
  // Three steps with the same bad radius must give a single error, not one per step.
  PhysicsStep(3);
  EXPECT_EQ(log.Messages(LogLevel::Error).size(), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Collider on /Bad: its radius is negative"));
  EXPECT_EQ(physics().OverlapCount(), 0);
  // A plain field write with no call to tell physics: the next step must see the new radius and
  // let the collider back in.
  bad->radius = 1.0f;
  PhysicsStep();
  EXPECT_EQ(physics().OverlapCount(), 1);
}

bool SameGeometry(const std::optional<ColliderGeometry>& a,
                  const std::optional<ColliderGeometry>& b) {
  // Two empty results count as equal, and an empty one never equals a filled one, so a change from
  // valid to invalid registers as a difference.
  if (!a || !b) return !a && !b;
  // Floats are compared exactly, with no tolerance: the cached shape has to be what a fresh
  // computation gives, not merely close to it.
  return a->center == b->center && a->boundsMin == b->boundsMin &&
         a->boundsMax == b->boundsMax && a->radius == b->radius &&
         a->halfExtents == b->halfExtents && a->axes == b->axes &&
         a->segmentStart == b->segmentStart && a->segmentEnd == b->segmentEnd;
}

TEST_F(PhysicsTest, TheCachedWorldShapeFollowsEveryChangeOnItsWayUp) {
  SceneObject* grand = scene.CreateObject("Grand");
  SceneObject* parent = grand->CreateChild("Parent");
  SceneObject* other = scene.CreateObject("Other");
  other->Transform().SetLocalPosition({-4, 0, 2});
  Collider* c = Make("Shape", CapsuleAt({1, 0, 0}, 0.5f, 3.0f, {0, 0, 30}), true);
  // Passing false keeps the local values, so the shape now sits at (1, 0, 0) relative to its
  // parent and depends on two ancestors.
  c->Object().SetParent(parent, false);
  // The changes build on one another, so their order matters. The radius changes while the shape
  // is still a capsule, since a box is measured by its size, and the bad size comes last because
  // it leaves no geometry for a later change to alter.
  const std::vector<std::pair<std::string, std::function<void()>>> changes = {
      {"grandparent moves", [&] { grand->Transform().SetPosition({2, 1, 0}); }},
      {"grandparent turns", [&] { grand->Transform().SetEulerAngles({0, 90, 0}); }},
      {"parent scales", [&] { parent->Transform().SetLocalScale({2, 3, 1}); }},
      {"own rotation", [&] { c->Transform().SetLocalRotation(glm::quat(1, 0, 0, 0)); }},
      {"radius field", [&] { c->radius = 0.8f; }},
      {"shape field", [&] { c->shape = ColliderShape::Box; }},
      {"centre field", [&] { c->center = {0, 1, 0}; }},
      {"new parent, local kept", [&] { c->Object().SetParent(other, false); }},
      {"bad size", [&] { c->size = {-1, 1, 1}; }},
  };
  for (const auto& [what, change] : changes) {
    // Asking first makes sure there is a cached shape to go stale. The result is taken by value,
    // so the change cannot alter it.
    const auto before = c->WorldGeometry();
    change();
    std::string problem, expectedProblem;
    const auto& cached = c->WorldGeometry(&problem);
    // Computed from scratch without the cache, as the answer the cached shape and its problem text
    // must both match.
    const auto fresh = ComputeColliderGeometry(*c, &expectedProblem);
    EXPECT_TRUE(SameGeometry(cached, fresh)) << what;
    // Guards the table itself: a change that left the geometry as it was would pass the check
    // above even with a stale cache.
    EXPECT_FALSE(SameGeometry(before, cached)) << what << " changed nothing";
    EXPECT_EQ(problem, expectedProblem) << what;
  }
}

}  // namespace
}  // namespace platform
