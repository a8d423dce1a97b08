/*
 * Keeps a character's parameters, layers and current state, and bends its rig to goals after each
 * frame. Parameter names become integer hashes; a parameter setter looks the hash up among the
 * declarations and warns once if it finds none. Float values sit in an array parallel to the
 * declarations, while a fired trigger becomes the current state and joins a bounded queue that
 * TakeFiredTriggers drains. The inverse-kinematics pass zeroes the weights, restores the recorded
 * pose, raises OnAnimatorIK, then solves the limbs and the head. That order matters, because
 * weights set before the event are wiped.
 */
#include "platform/motion/animator.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

#include <glm/geometric.hpp>

#include "platform/core/assert.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/data/data_error.h"

namespace platform {

namespace {

// Names seen by StringToHash, so that a warning about an identifier can name it.
std::map<int, std::string>& KnownNames() {
  static std::map<int, std::string> names;
  return names;
}

const char* TypeName(Animator::ParameterType type) {
  return type == Animator::ParameterType::Trigger ? "trigger" : "float";
}

// FNV-1a: stable across runs and platforms.
int Hash(std::string_view name) {
  std::uint32_t hash = 2166136261u;
  for (char c : name) {
    // The cast to an unsigned byte keeps a non-ASCII char from sign-extending where char is
    // signed, which would give another hash there.
    hash ^= static_cast<std::uint8_t>(c);
    hash *= 16777619u;
  }
  // Identifiers can be negative, so their sign says nothing about validity: "a" hashes to
  // 3826002220, which becomes -468965076.
  return static_cast<int>(hash);
}

}  // namespace

int Animator::StringToHash(std::string_view name) {
  const int id = Hash(name);
  KnownNames().emplace(id, std::string(name));
  return id;
}

int Animator::Find(int id, ParameterType type) const {
  // The type is compared too, so a trigger and a float may share a name; of two equal declarations
  // the first wins.
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].type == type && Hash(parameters[i].name) == id) return static_cast<int>(i);
  return -1;
}

void Animator::SyncValues() {
  // Parameters are data: values follow the declaration, defaults first.
  while (_values.size() < parameters.size())
    _values.push_back(parameters[_values.size()].defaultValue);
  _values.resize(parameters.size());
}

void Animator::WarnOnce(const std::string& message) {
  if (std::find(_warned.begin(), _warned.end(), message) != _warned.end()) return;
  _warned.push_back(message);
  LogWarning(message);
}

void Animator::WarnUndeclared(int id, ParameterType wanted) {
  auto it = KnownNames().find(id);
  // An identifier that never went through StringToHash has no name on record and is shown as its
  // number.
  const std::string name =
      it == KnownNames().end() ? "#" + std::to_string(id) : "'" + it->second + "'";
  WarnOnce("Animator on " + Object().Path() + ": no " + TypeName(wanted) + " parameter " + name +
           " is declared in its parameters");
}

void Animator::SetTrigger(int id) {
  const int index = Find(id, ParameterType::Trigger);
  if (index < 0) {
    WarnUndeclared(id, ParameterType::Trigger);
    return;
  }
  const std::string& name = parameters[static_cast<std::size_t>(index)].name;
  _lastTrigger = name;
  _state = name;
  // The queue takes every firing, repeats included; with 64 waiting, a 65th pushes out the oldest.
  _fired.push_back(name);
  while (_fired.size() > kMaxQueuedTriggers) _fired.pop_front();
}

std::vector<std::string> Animator::TakeFiredTriggers() {
  std::vector<std::string> out(_fired.begin(), _fired.end());
  _fired.clear();
  return out;
}

void Animator::SetFloat(int id, float value) {
  const int index = Find(id, ParameterType::Float);
  if (index < 0) {
    WarnUndeclared(id, ParameterType::Float);
    return;
  }
  // The values may still be fewer than the declarations; filling them first makes the index valid
  // and gives the others their defaults.
  SyncValues();
  _values[static_cast<std::size_t>(index)] = value;
}

float Animator::GetFloat(int id) const {
  const int index = Find(id, ParameterType::Float);
  if (index < 0) return 0.0f;
  const auto i = static_cast<std::size_t>(index);
  // Being const, this cannot fill the values, so one not stored yet is answered from its
  // declaration.
  return i < _values.size() ? _values[i] : parameters[i].defaultValue;
}

int Animator::GetLayerIndex(std::string_view name) const {
  for (std::size_t i = 0; i < layers.size(); ++i)
    if (layers[i].name == name) return static_cast<int>(i);
  return -1;
}

float Animator::GetLayerWeight(int index) const {
  if (index < 0 || index >= LayerCount()) return 0.0f;
  return layers[static_cast<std::size_t>(index)].weight;
}

void Animator::SetLayerWeight(int index, float weight) {
  if (index < 0 || index >= LayerCount()) {
    WarnOnce("Animator on " + Object().Path() + ": no layer " + std::to_string(index) +
             " (it has " + std::to_string(LayerCount()) + ")");
    return;
  }
  layers[static_cast<std::size_t>(index)].weight = std::clamp(weight, 0.0f, 1.0f);
}

void Animator::CheckFields(const JsonFieldReader& read) const {
  for (std::size_t i = 0; i < limbs.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (limbs[j].goal == limbs[i].goal)
        read.Reject("limbs", std::string("two limbs reach for the goal ") +
                                 AvatarIKGoalName(limbs[i].goal) + " (limbs " + std::to_string(j) +
                                 " and " + std::to_string(i) + ")");
  if (glm::length(headForward) < 1e-6f) read.Reject("headForward", "must not be zero");
}

void Animator::CheckLoaded() const {
  for (std::size_t i = 0; i < limbs.size(); ++i) {
    const std::string limb = "Animator.limbs[" + std::to_string(i) + "].";
    // Both checks dereference the joints without a null test, so they count on the fields being
    // Required. An upper bone is reported at "lower", the joint where it ends.
    if (const std::string problem = limbs[i].UpperBoneProblem(); !problem.empty())
      ThrowDataError(FieldOf(*this, limb + "lower"), problem);
    if (const std::string problem = limbs[i].LowerBoneProblem(); !problem.empty())
      ThrowDataError(FieldOf(*this, limb + "end"), problem);
  }
}

namespace {
std::size_t Index(AvatarIKGoal goal) {
  const auto index = static_cast<std::size_t>(goal);
  // A negative goal turns into a huge unsigned index, so this one comparison covers both ends of
  // the range.
  AMPFIELD_ASSERT(index < kAvatarIKGoalCount, "an inverse-kinematics goal out of range");
  return index;
}
}  // namespace

void Animator::SetIKPosition(AvatarIKGoal goal, const glm::vec3& position) {
  IKGoalState& state = _goals[Index(goal)];
  state.position = position;
  // Stays true from then on; the weight, zeroed each pass, is what switches the goal off again.
  state.positionSet = true;
}

void Animator::SetIKRotation(AvatarIKGoal goal, const glm::quat& rotation) {
  IKGoalState& state = _goals[Index(goal)];
  state.rotation = rotation;
  state.rotationSet = true;
}

void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
  _goals[Index(goal)].positionWeight = std::clamp(weight, 0.0f, 1.0f);
}

void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
  _goals[Index(goal)].rotationWeight = std::clamp(weight, 0.0f, 1.0f);
}

const IKGoalState& Animator::IKGoal(AvatarIKGoal goal) const { return _goals[Index(goal)]; }

void Animator::SetLookAtPosition(const glm::vec3& position) {
  _lookAtPosition = position;
  _lookAtPositionSet = true;
}

void Animator::SetLookAtWeight(float weight) { _lookAtWeight = std::clamp(weight, 0.0f, 1.0f); }

const IKLimb* Animator::FindLimb(AvatarIKGoal goal) const {
  for (const IKLimb& limb : limbs)
    if (limb.goal == goal) return &limb;
  return nullptr;
}

void Animator::RestorePose() {
  // A null joint still takes a slot: two limbs and a head make 7.
  const std::size_t bones = limbs.size() * 3 + (head ? 1 : 0);
  const bool first = _pose.size() != bones;  // also after the rig changed
  if (first) _pose.resize(bones);
  std::size_t i = 0;
  auto pose = [&](platform::Transform* bone) {
    if (bone && first) _pose[i] = bone->LocalRotation();
    // Without this, each pass would bend the result of the one before, and partial weights would
    // creep towards the goal.
    if (bone && !first) bone->SetLocalRotation(_pose[i]);
    ++i;
  };
  for (const IKLimb& limb : limbs) {
    pose(limb.upper);
    pose(limb.lower);
    pose(limb.end);
  }
  if (head) pose(head);
}

void Animator::OnAfterFrame() {
  // Nothing to do for an animator without a rig or anyone giving goals (most of them).
  if (limbs.empty() && !head && OnAnimatorIK.HandlerCount() == 0) return;
  RunIKPass();
}

void Animator::RunIKPass() {
  for (IKGoalState& goal : _goals) goal.positionWeight = goal.rotationWeight = 0.0f;
  _lookAtWeight = 0.0f;
  RestorePose();
  OnAnimatorIK.Raise();
  // Read after the event, so the bend hints follow a handler that turns the character.
  const glm::quat character = Transform().Rotation();
  for (const IKLimb& limb : limbs) {
    // Must come before the bone checks, which dereference the joints.
    if (!limb.upper || !limb.lower || !limb.end) continue;
    // Checked again in every pass, since joints can move after loading and a bone without length
    // has no direction to turn from.
    std::string problem = limb.UpperBoneProblem();
    if (problem.empty()) problem = limb.LowerBoneProblem();
    if (!problem.empty()) {
      WarnOnce("Animator on " + Object().Path() + ": the limb of " +
               AvatarIKGoalName(limb.goal) + " is left as it is: " + problem);
      continue;
    }
    ReachGoal(limb, _goals[Index(limb.goal)], character);
  }
  // Without the flag, a weight given before any position would aim the head at the world origin.
  if (head && _lookAtPositionSet) AimHead(*head, headForward, _lookAtPosition, _lookAtWeight);
}

}  // namespace platform
