/*
 * Builds the standard set of systems and hooks those with per-frame or per-step work to engine
 * phases. The callbacks hold references to the engine and the systems, so these must stay at the
 * same address for as long as the callbacks can run. Systems without a callback here are only
 * added.
 */
#include "platform/standard_systems.h"

#include "platform/core/engine.h"
#include "platform/data/asset_library.h"
#include "platform/data/object_pool.h"
#include "platform/motion/tween_manager.h"
#include "platform/navigation/navigation.h"
#include "platform/physics/physics.h"
#include "platform/view/camera.h"
#include "platform/view/camera_impulse.h"
#include "platform/view/render_settings.h"
#include "platform/view/screen.h"
#include "platform/view/text_metrics.h"
#include "platform/view/touch_input.h"

namespace platform {

void AddStandardSystems(Engine& engine) {
  auto& assets = engine.AddSystem<AssetLibrary>(engine);
  // The pool takes the asset library by reference, so the library has to be added first.
  auto& pool = engine.AddSystem<ObjectPool>(engine, assets);

  engine.AddSystem<TextMetrics>();
  auto& touches = engine.AddSystem<TouchInput>();
  engine.AddPhaseCallback(FramePhase::Input, [&touches] { touches.BeginFrame(); });

  auto& navigation = engine.AddSystem<Navigation>();
  engine.AddPhaseCallback(FramePhase::PhysicsAgents, [&navigation] { navigation.PhysicsStep(); });

  auto& physics = engine.AddSystem<Physics>();
  engine.AddPhaseCallback(FramePhase::PhysicsTriggers, [&physics] { physics.Step(); });

  auto& tweens = engine.AddSystem<TweenManager>();
  engine.AddPhaseCallback(FramePhase::AfterRoutines, [&engine, &tweens] {
    // Read through the engine on every call, so the tweens get the current frame's scaled and
    // unscaled deltas, not values from setup.
    tweens.Update(engine.Time().deltaTime, engine.Time().unscaledDeltaTime);
  });

  engine.AddSystem<RenderSettings>();

  auto& cameraRig = engine.AddSystem<CameraRig>();
  engine.AddPhaseCallback(FramePhase::EndOfFrame,
                          [&engine, &cameraRig] { cameraRig.Update(engine.Time().deltaTime); });

  auto& impulses = engine.AddSystem<CameraImpulses>();
  engine.AddPhaseCallback(FramePhase::EndOfFrame,
                          [&engine, &impulses] { impulses.Update(engine.Time().deltaTime); });

  engine.AddSystem<Screen>();
  // Registered after the camera callbacks of the same phase, though the pool was added near the
  // start.
  engine.AddPhaseCallback(FramePhase::EndOfFrame, [&pool] { pool.EndOfFrame(); });
}

}  // namespace platform
