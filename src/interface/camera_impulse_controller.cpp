/*
 * Hands each shake raised on the effects manager's static event to the impulse source. Signal and
 * position are chosen anew per request, while the velocity stays the source's default.
 */
#include "interface/camera_impulse_controller.h"

#include "interface/effects_manager.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/view/camera.h"

namespace Rodizirezar::Core {

void CameraImpulseController::OnEnabled() {
  _subscription = EffectsManager::_cameraShake.Subscribe(
      [this](CameraImpulseType type) { GenerateImpulse(type); });
}

// The signal has to be in the source before it fires, and it stays there afterwards: a type
// outside the three cases would fire with whichever signal was set last.
void CameraImpulseController::GenerateImpulse(CameraImpulseType type) {
  switch (type) {
    case CameraImpulseType::Light:
      impulseSource->rawSignal = lightSignal;
      break;
    case CameraImpulseType::Medium:
      impulseSource->rawSignal = mediumSignal;
      break;
    case CameraImpulseType::Heavy:
      impulseSource->rawSignal = heavySignal;
      break;
  }
  // The main camera is the rig's view; before any view is live, this object stands for it.
  const auto& pose = Engine().System<platform::CameraRig>().Pose();
  const glm::vec3 at = pose ? pose->position : Transform().Position();
  impulseSource->GenerateImpulseAt(at, impulseSource->defaultVelocity);
}

}  // namespace Rodizirezar::Core
