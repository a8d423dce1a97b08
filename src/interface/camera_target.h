#pragma once

#include "platform/core/component.h"
#include "platform/core/transform.h"

namespace Rodizirezar::Core {

enum class CameraUpdateMethod { AfterFrame = 0, PhysicsStep = 1, EveryFrame = 2 };

// A point that copies the position (and optionally the rotation) of a followed object, each axis
// lockable, so that cameras aiming at it can ignore movement along the locked axes.
class CameraTarget : public platform::Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("UpdateMethod", UpdateMethod);
    v("Target", Target);
    v("LockX", LockX);
    v("LockY", LockY);
    v("LockZ", LockZ);
    v("FollowRotation", FollowRotation);
  }

  CameraUpdateMethod UpdateMethod = CameraUpdateMethod::AfterFrame;
  platform::Transform* Target = nullptr;  // none: the target stays where it is
  bool LockX = false;
  bool LockY = false;
  bool LockZ = false;
  bool FollowRotation = false;

  void SetCameraUpdateMethod(CameraUpdateMethod updateMethod) { UpdateMethod = updateMethod; }
  void SetLockAxis(bool lockOnX, bool lockOnY, bool lockOnZ) {
    LockX = lockOnX;
    LockY = lockOnY;
    LockZ = lockOnZ;
  }
  void UpdatePosition();

  void OnEveryFrame() override {
    if (UpdateMethod == CameraUpdateMethod::EveryFrame) UpdatePosition();
  }
  void OnPhysicsStep() override {
    if (UpdateMethod == CameraUpdateMethod::PhysicsStep) UpdatePosition();
  }
  void OnAfterFrame() override {
    if (UpdateMethod == CameraUpdateMethod::AfterFrame) UpdatePosition();
  }
};

}  // namespace Rodizirezar::Core
