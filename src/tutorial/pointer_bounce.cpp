/*
 * Runs an endless tween between a rest position recorded once at creation and a point above it,
 * and kills it on disable.
 */
#include "tutorial/pointer_bounce.h"

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/motion/tween_manager.h"

void PointerBounce::OnCreated() { _markerRest = _marker->LocalPosition(); }

void PointerBounce::OnEnabled() {
  // With the defaults a full bob takes 0.45 s up and 0.45 s down.
  _bob = Engine()
             .System<platform::TweenManager>()
             .LocalMove(*_marker, _markerRest + glm::vec3(0.0f, _height, 0.0f), _period)
             .SetEase(platform::Ease::InOutSine)
             .SetLoops(-1, platform::LoopType::Yoyo)
             .SetTarget(*this);
}

void PointerBounce::OnDisabled() {
  // Back to the rest pose, so that every showing starts from it.
  _bob.Kill();
  _marker->SetLocalPosition(_markerRest);
}
