#pragma once

#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/core/scene_object.h"
#include "platform/data/required.h"
#include "platform/motion/tween.h"

// The walk-in zone of a site. Its marker widens on the ground while the player stands in it.
class TriggerZone : public platform::Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("_returningGO", _returningGO, platform::Required);
    v("_triggerStayScaleMultiplier", _triggerStayScaleMultiplier);
    v("_changeScaleDuration", _changeScaleDuration);
    v("_body", _body, platform::Required);
  }

  // The site that owns the zone.
  platform::SceneObject* ReturningGO() const { return _returningGO; }
  // Shown on the farm, so that walking in counts.
  bool IsOpen() const { return Object().ActiveInHierarchy(); }

  void OnCreated() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerLeave(platform::Collider& other) override;

 private:
  void ScaleTo(const glm::vec3& scale);

  platform::SceneObject* _returningGO = nullptr;
  float _triggerStayScaleMultiplier = 0.5f;
  float _changeScaleDuration = 0.5f;
  platform::Transform* _body = nullptr;
  platform::Tween _doScaleTweener;
  glm::vec3 _bigScale{1.0f};
  glm::vec3 _defaultScale{1.0f};
};
