#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/core/transform.h"
#include "platform/data/required.h"
#include "production/i_contaminable.h"

// Tilts panels with the dirt of the plant or panel on the same object: clean at the default
// angles, fully dirty at the target angles.
class SunPanelRotateBehaviour : public platform::Component {
 public:
  struct RotationData {
    platform::Transform* Body = nullptr;
    glm::vec3 DefaultRotation{0.0f};
    glm::vec3 TargetRotation{0.0f};
    template <class V>
    void VisitFields(V& v) {
      v("Body", Body, platform::Required);
      v("DefaultRotation", DefaultRotation);
      v("TargetRotation", TargetRotation);
    }
  };

  template <class V>
  void VisitFields(V& v) {
    v("_rotationDatas", _rotationDatas);
  }

  void OnEnabled() override;
  void OnEveryFrame() override;

 private:
  // Whether every body still has the rotation written last.
  bool Unmoved() const;

  std::vector<RotationData> _rotationDatas;
  IContaminable* _contaminable = nullptr;
  float _appliedDirt = -1.0f;        // the dirt the bodies were last tilted for; none yet
  std::vector<glm::quat> _applied;  // what each body was given then
};
