#pragma once

#include <array>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/motion/animator.h"
#include "utilities/ik_goal_to_object_map.h"
#include "utilities/ik_updater_settings_block.h"

namespace Rodizirezar::GameplayComponents {

// Pins a character's hands and feet to target objects and turns its head towards a look
// target, in its animator's inverse-kinematics pass. The limbs and the look-at are switched on
// and off apart, at once or by fading their weights.
class IKCharUpdater : public platform::Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("animator", animator, platform::Required);
    v("IKGoalsSettings", IKGoalsSettings);
    v("leftFoot", leftFoot);
    v("rightFoot", rightFoot);
    v("leftHand", leftHand);
    v("rightHand", rightHand);
    v("LookAtSettings", LookAtSettings);
    v("LookAtWeight", LookAtWeight);
    v("LookObj", LookObj);
  }
  void CheckFields(const platform::JsonFieldReader& read) const {
    if (LookAtWeight < 0.0f || LookAtWeight > 1.0f)
      read.Reject("LookAtWeight", "must be from 0 to 1");
  }

  platform::Animator* animator = nullptr;
  IKUpdaterSettingsBlock IKGoalsSettings;
  IKUpdaterSettingsBlock LookAtSettings;
  float LookAtWeight = 1.0f;  // the look-at weight a smooth look-at fades to while on
  platform::Transform* LookObj = nullptr;

  IKGoalToObjectMap& LeftFoot() { return leftFoot; }
  IKGoalToObjectMap& RightFoot() { return rightFoot; }
  IKGoalToObjectMap& LeftHand() { return leftHand; }
  IKGoalToObjectMap& RightHand() { return rightHand; }
  bool IsIKActive() const { return isIKActive; }
  bool IsLookAtActive() const { return isLookAtActive; }
  float LookAtWeightCurrent() const { return lookAtWeightCurrent; }

  // Switches the limbs: without smooth transitions their weights jump to full (on) or 0 (off).
  void SetIKActive(bool active);
  // Switches the look-at; with no look target it stays off.
  void SetLookAtActive(bool active);
  void SetLookAtActive(bool active, platform::Transform* lookObj);

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void SetIsIKActive(bool active);
  // Without smooth transitions the weight jumps to 1 (on), whatever LookAtWeight, or 0 (off).
  void SetIsLookAtActive(bool active);
  // The animator's pass: this frame's weights and targets.
  void UpdateIK();
  void UpdateLookAt(float deltaTime);

  IKGoalToObjectMap leftFoot{false, platform::AvatarIKGoal::LeftFoot};
  IKGoalToObjectMap rightFoot{false, platform::AvatarIKGoal::RightFoot};
  IKGoalToObjectMap leftHand{false, platform::AvatarIKGoal::LeftHand};
  IKGoalToObjectMap rightHand{false, platform::AvatarIKGoal::RightHand};
  std::array<IKGoalToObjectMap*, platform::kAvatarIKGoalCount> ikEntries{};
  bool isIKActive = false;
  bool isLookAtActive = false;
  float lookAtWeightCurrent = 0.0f;
  platform::Subscription _pass;
};

}  // namespace Rodizirezar::GameplayComponents
