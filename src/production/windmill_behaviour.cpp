/*
 * Runs one endless routine that waits for the plant to be built and then turns the rotor a step
 * each frame.
 */
#include "production/windmill_behaviour.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/mathf.h"

void WindmillBehaviour::OnFirstFrame() {
  _hadFirstFrame = true;
  StartRotation();
}

void WindmillBehaviour::OnEnabled() {
  // Before the first frame this does nothing, as OnFirstFrame makes the first start.
  if (_hadFirstFrame) StartRotation();
}

void WindmillBehaviour::StartRotation() {
  // Two rotations at once would each add their step.
  _rotation.Stop();
  _rotation = StartRoutine(Rotation());
}

platform::Routine WindmillBehaviour::Rotation() {
  co_await platform::Until([this] { return IsBuilded(); });
  while (true) {
    // Degrees per frame, as the rotor has always turned.
    const float degrees = _rotationSpeed * (1.0f - platform::Clamp01(DirtyValue()));
    // Multiplying on the right turns the rotor about its own y axis; speed 3 with dirt 0.5 adds
    // 1.5 degrees.
    _rotationBody->SetLocalRotation(
        _rotationBody->LocalRotation() *
        glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)));
    co_await platform::NextFrame();
  }
}
