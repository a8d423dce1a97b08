#pragma once

#include "platform/data/required.h"
#include "production/base_power_plant.h"

// A windmill: a plant whose rotor turns once it is built, slower with dirt, still when fully
// dirty.
class WindmillBehaviour : public BasePowerPlant {
 public:
  template <class V>
  void VisitFields(V& v) {
    BasePowerPlant::VisitFields(v);
    v("_rotationBody", _rotationBody, platform::Required);
    v("_rotationSpeed", _rotationSpeed);
  }

  std::string Icon() const override { return "icon_windmill"; }
  void OnFirstFrame() override;
  // Turning again after being hidden: deactivation ended the rotation, and the first frame
  // does not come twice.
  void OnEnabled() override;
  // Ends every routine of the windmill, production and dirt included.
  void OnDisabled() override { StopAllRoutines(); }

 private:
  void StartRotation();
  platform::Routine Rotation();

  platform::RoutineHandle _rotation;
  bool _hadFirstFrame = false;

  platform::Transform* _rotationBody = nullptr;
  float _rotationSpeed = 3.0f;  // degrees per frame when clean
};
