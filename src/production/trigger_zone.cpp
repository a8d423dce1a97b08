/*
 * Tweens the marker between its starting scale and a second one derived from it, as the player
 * comes and goes.
 */
#include "production/trigger_zone.h"

#include "platform/core/engine.h"
#include "platform/motion/tween_manager.h"
#include "platform/physics/physics.h"
#include "shell/tags.h"

void TriggerZone::OnCreated() {
  // The later scales both derive from this one, so it is read before any tween has changed the
  // body. With a multiplier of 1.5, (2, 1, 2) gives (3, 1, 3).
  _defaultScale = _body->LocalScale();
  // Only the two ground axes widen; the height stays.
  _bigScale = {_defaultScale.x * _triggerStayScaleMultiplier, _defaultScale.y,
               _defaultScale.z * _triggerStayScaleMultiplier};
}

void TriggerZone::OnTriggerEnter(platform::Collider& other) {
  if (other.Object().Tag() == Tags::kPlayer) ScaleTo(_bigScale);
}

void TriggerZone::OnTriggerLeave(platform::Collider&) { ScaleTo(_defaultScale); }

void TriggerZone::ScaleTo(const glm::vec3& scale) {
  // Two live tweens would both drive the scale of the body.
  _doScaleTweener.Kill();
  _doScaleTweener =
      Engine().System<platform::TweenManager>().Scale(*_body, scale, _changeScaleDuration);
  _doScaleTweener.SetTarget(*this);
}
