/*
 * Registers two readers that describe the running engine as JSON on request: one for the time
 * scale, one for a character's inverse kinematics. The second takes the first active IKCharUpdater
 * and gathers a record per limb and one for the head. Where a bone or target is absent, the values
 * that need it are left out or null, so a reader of the state must allow for both.
 */
#include "utilities/utilities_state.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/core/engine.h"
#include "utilities/ik_char_updater.h"
#include "utilities/time_controller.h"

using Rodizirezar::GameplayComponents::IKCharUpdater;
using Rodizirezar::GameplayComponents::IKGoalToObjectMap;

namespace {

using State = std::optional<nlohmann::json>;

// Becomes a JSON array of three numbers, x first.
nlohmann::json Point(const glm::vec3& at) { return {at.x, at.y, at.z}; }

// One limb: its weights now, where its end is, where its target is, how far apart they are,
// and its span (from the joint it turns at to its end; the bones' lengths added when straight).
nlohmann::json LimbState(const platform::Animator& animator, const IKGoalToObjectMap& entry) {
  nlohmann::json out = {{"on", entry.UpdateGoal},
                        {"positionWeight", entry.PositionWeightCurrent()},
                        {"rotationWeight", entry.RotationWeightCurrent()}};
  // The bones may be absent, so each measure below tests just the ones it uses; the weights above
  // are given regardless.
  const platform::IKLimb* limb = animator.FindLimb(entry.IKGoalType);
  if (limb && limb->end) out["end"] = Point(limb->end->Position());
  if (limb && limb->upper && limb->end)
    out["span"] = glm::length(limb->end->Position() - limb->upper->Position());
  if (entry.GoalObjectTransform) out["target"] = Point(entry.GoalObjectTransform->Position());
  if (limb && limb->end && entry.GoalObjectTransform)
    out["distance"] = glm::length(entry.GoalObjectTransform->Position() - limb->end->Position());
  return out;
}

// Needs a head bone: both callers test animator.head first.
glm::vec3 Facing(const platform::Animator& animator) {
  return animator.head->Rotation() * animator.headForward;
}

// The angle in degrees between the way the head faces and the way to the look target.
nlohmann::json HeadAngle(const platform::Animator& animator, const platform::Transform* target) {
  if (!animator.head || !target) return nullptr;
  const glm::vec3 facing = Facing(animator);
  const glm::vec3 toTarget = target->Position() - animator.head->Position();
  // A zero vector has no direction, and normalizing it would give NaN.
  if (glm::length(facing) == 0.0f || glm::length(toTarget) == 0.0f) return nullptr;
  const float cosine = glm::dot(glm::normalize(facing), glm::normalize(toTarget));
  // Rounding can push the cosine just past 1, where acos gives NaN, hence the clamp. Facing (0, 0,
  // 1) with the target towards (1, 0, 1) gives a cosine of about 0.707 and so 45 degrees.
  return std::acos(std::clamp(cosine, -1.0f, 1.0f)) * 180.0f / glm::pi<float>();
}

// Needs updater.animator to be set, which the "ik" reader checks before calling.
nlohmann::json IKState(IKCharUpdater& updater) {
  const platform::Animator& animator = *updater.animator;
  nlohmann::json limbs = nlohmann::json::object();
  for (const IKGoalToObjectMap* entry :
       {&updater.LeftFoot(), &updater.RightFoot(), &updater.LeftHand(), &updater.RightHand()})
    limbs[platform::AvatarIKGoalName(entry->IKGoalType)] = LimbState(animator, *entry);
  // The angle stays in the record as null when it can't be measured, while "facing" is added only
  // if there is a head.
  nlohmann::json lookAt = {{"weight", updater.LookAtWeightCurrent()},
                           {"angle", HeadAngle(animator, updater.LookObj)}};
  if (animator.head) lookAt["facing"] = Point(Facing(animator));
  return {{"limbsOn", updater.IsIKActive()},
          {"lookAtOn", updater.IsLookAtActive()},
          {"limbs", limbs},
          {"lookAt", lookAt}};
}

}  // namespace

void RegisterUtilitiesState(platform::StateRegistry& registry) {
  registry.AddKey("time", [](platform::Engine& engine) -> State {
    // The scale is the one the engine runs at, so during a freeze it shows the freeze's value and
    // not the base waiting beneath.
    return nlohmann::json{{"scale", engine.Time().timeScale},
                          {"frozen", Rodizirezar::Core::TimeController::IsFrozen()}};
  });
  registry.AddKey("ik", [](platform::Engine& engine) -> State {
    IKCharUpdater* updater = engine.FindFirstActive<IKCharUpdater>();
    // No value at all, rather than an empty record, when there is no character to describe.
    if (!updater || !updater->animator) return std::nullopt;
    return IKState(*updater);
  });
}
