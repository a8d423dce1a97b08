#include "platform/standard_systems.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/motion/tween_manager.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/view/camera.h"
#include "support/engine_fixture.h"

namespace platform::test {
namespace {

using StandardSystemsTest = EngineFixture;

// A hook added to a phase before anything has used the phase's system still runs after it: the
// systems exist from the start, whatever touches them first and whenever.
TEST_F(StandardSystemsTest, EachSystemRunsAtItsPhaseBeforeHooksAddedLater) {
  Scene& scene = OpenScene("Main");
  float tweened = 0.0f;
  VirtualCamera* camera = nullptr;
  struct Case {
    const char* system;
    FramePhase phase;
    std::function<void()> firstUse;
    std::function<bool()> hasRun;  // read by the hook, in the first frame after the first use
  };
  const std::vector<Case> cases = {
      {"trigger volumes", FramePhase::PhysicsTriggers,
       [&] {
         for (const char* name : {"A", "B"})
           scene.CreateObject(name)->AddComponent<Collider>()->isTrigger = true;
       },
       [&] { return engine->System<Physics>().OverlapCount() == 1; }},
      {"tweens", FramePhase::AfterRoutines,
       [&] {
         engine->System<TweenManager>().ToFloat([&] { return tweened; },
                                                [&](float v) { tweened = v; }, 1.0f, 0.0f);
       },
       [&] { return tweened == 1.0f; }},
      {"camera rig", FramePhase::EndOfFrame,
       [&] { camera = scene.CreateObject("Camera")->AddComponent<VirtualCamera>(); },
       [&] { return camera && engine->System<CameraRig>().LiveCamera() == camera; }},
  };
  std::vector<int> ranBeforeHook(cases.size(), -1);  // as the hook's first run found
  for (std::size_t i = 0; i < cases.size(); ++i) {
    engine->AddPhaseCallback(cases[i].phase, [&, i] {
      if (ranBeforeHook[i] < 0) ranBeforeHook[i] = cases[i].hasRun();
    });
    cases[i].firstUse();
    engine->Step(Time::kPhysicsStep);
    EXPECT_EQ(ranBeforeHook[i], 1) << cases[i].system;
  }
}

}  // namespace
}  // namespace platform::test
