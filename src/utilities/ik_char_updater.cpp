/*
 * Drives an animator's inverse-kinematics pass from switches for the limbs and the look-at. The
 * switches set flags and, without smooth transitions, the current weights at once; the pass then
 * fades the weights where asked and hands them to the animator with the targets. The pass is
 * subscribed only between enabling and disabling.
 */
#include "utilities/ik_char_updater.h"

#include "platform/core/mathf.h"
#include "platform/core/time.h"

namespace Rodizirezar::GameplayComponents {

void IKCharUpdater::OnEnabled() {
  // Filled before the switches below run, because SetIsIKActive skips null entries and would leave
  // the starting weights unset.
  ikEntries = {&leftFoot, &rightFoot, &leftHand, &rightHand};
  SetIsIKActive(IKGoalsSettings.IsActiveOnEnable);
  SetIsLookAtActive(LookAtSettings.IsActiveOnEnable);
  if (animator) _pass = animator->OnAnimatorIK.Subscribe([this] { UpdateIK(); });
}

void IKCharUpdater::OnDisabled() { _pass.Reset(); }

void IKCharUpdater::SetIKActive(bool active) { SetIsIKActive(active); }

void IKCharUpdater::SetIsIKActive(bool active) {
  isIKActive = active;
  // With smooth transitions only the flag changes here; UpdateIK moves the weights towards it
  // frame by frame.
  if (IKGoalsSettings.SmoothTransitions) return;
  for (IKGoalToObjectMap* entry : ikEntries) {
    if (!entry) continue;  // not enabled yet: the entries are built then
    entry->SetPositionWeightCurrent(active ? entry->PositionWeight : 0.0f);
    entry->SetRotationWeightCurrent(active ? entry->RotationWeight : 0.0f);
  }
}

void IKCharUpdater::SetIsLookAtActive(bool active) {
  isLookAtActive = active;
  if (!LookAtSettings.SmoothTransitions) lookAtWeightCurrent = active ? 1.0f : 0.0f;
}

void IKCharUpdater::SetLookAtActive(bool active) {
  SetIsLookAtActive(active);
  // Checked last so that a missing target also undoes the weight of 1 which the call above may
  // have set.
  if (!LookObj) SetIsLookAtActive(false);
}

void IKCharUpdater::SetLookAtActive(bool active, platform::Transform* lookObj) {
  LookObj = lookObj;
  SetIsLookAtActive(active);
}

void IKCharUpdater::UpdateIK() {
  const auto deltaTime = static_cast<float>(Time().DeltaTime());
  const float step = deltaTime * IKGoalsSettings.SmoothSpeedMultiplier;
  for (IKGoalToObjectMap* entry : ikEntries) {
    // A limb that takes no part sends the animator neither weights nor targets, and its fade
    // stands still.
    if (!entry->UpdateGoal) continue;
    const platform::AvatarIKGoal goal = entry->IKGoalType;
    if (IKGoalsSettings.SmoothTransitions) {
      // At speed multiplier 1 and 0.02 s frames the step is 0.02, so a fade from 0 to 1 takes
      // about 50 frames, or one second.
      entry->SetPositionWeightCurrent(platform::MoveTowards(
          entry->PositionWeightCurrent(), isIKActive ? entry->PositionWeight : 0.0f, step));
      entry->SetRotationWeightCurrent(platform::MoveTowards(
          entry->RotationWeightCurrent(), isIKActive ? entry->RotationWeight : 0.0f, step));
    }
    animator->SetIKPositionWeight(goal, entry->PositionWeightCurrent());
    animator->SetIKRotationWeight(goal, entry->RotationWeightCurrent());
    // Switched off, a limb fades out from the last place it was given.
    if (isIKActive && entry->GoalObjectTransform) {
      animator->SetIKPosition(goal, entry->GoalObjectTransform->Position());
      animator->SetIKRotation(goal, entry->GoalObjectTransform->Rotation());
    }
  }
  UpdateLookAt(deltaTime);
}

void IKCharUpdater::UpdateLookAt(float deltaTime) {
  const float step = deltaTime * LookAtSettings.SmoothSpeedMultiplier;
  // Losing the target counts as off for the fade, though isLookAtActive stays set, so a target
  // assigned later is followed without switching again.
  const bool on = isLookAtActive && LookObj;
  if (LookAtSettings.SmoothTransitions)
    lookAtWeightCurrent = platform::MoveTowards(lookAtWeightCurrent, on ? LookAtWeight : 0.0f, step);
  if (on) animator->SetLookAtPosition(LookObj->Position());
  // Without a target there is nothing to look at: the head keeps its pose.
  animator->SetLookAtWeight(LookObj ? lookAtWeightCurrent : 0.0f);
}

}  // namespace Rodizirezar::GameplayComponents
