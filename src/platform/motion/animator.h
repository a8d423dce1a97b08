#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/motion/animator_ik.h"

namespace platform {

// Drives a character's animation as plain state that a front end reads: declared trigger and
// float parameters, named layers with weights, and the state the character is in. There is no
// state graph: firing a trigger moves the animator to the state of the trigger's name. Headless,
// nothing plays; tests and the front end read the fired triggers, the floats and the weights.
//
//   int move = Animator::StringToHash("Move");
//   animator.SetTrigger(move);                 // state "Move"
//   animator.SetLayerWeight(animator.GetLayerIndex("TopLayer"), 1.0f);
//
// A parameter that the data does not declare, or a layer index out of range, is a mistake in
// the data or the code: it is reported as a warning once per name and the call does nothing.
//
// Inverse kinematics: a character's rig (`limbs`, two-bone arms and legs, and its `head`) can be
// pinned to goals. After each frame's other callbacks the animator runs its pass: it puts the
// rig's bones back in the pose they had when the pass first ran (there are no clips, so that is
// the pose the character plays), raises OnAnimatorIK, where the goals of this frame are given,
// then bends each limb towards its goal and turns the head towards the look-at position:
//
//   animator.OnAnimatorIK.Subscribe([&] {
//     animator.SetIKPosition(AvatarIKGoal::LeftHand, handle.Position());
//     animator.SetIKPositionWeight(AvatarIKGoal::LeftHand, 1.0f);
//   });
//
// Weights start each pass at 0, so a goal no one gives leaves its limb in the pose.
class Animator : public Component {
 public:
  enum class ParameterType { Trigger = 0, Float = 1 };

  struct Parameter {
    std::string name;
    ParameterType type = ParameterType::Trigger;
    float defaultValue = 0.0f;  // floats only

    template <class V>
    void VisitFields(V& v) {
      v("name", name);
      v("type", type);
      v("defaultValue", defaultValue);
    }
  };

  struct Layer {
    std::string name;
    float weight = 1.0f;

    template <class V>
    void VisitFields(V& v) {
      v("name", name);
      v("weight", weight);
    }
  };

  // Fired triggers kept for a front end that does not drain them; the oldest go first.
  static constexpr std::size_t kMaxQueuedTriggers = 64;

  template <class V>
  void VisitFields(V& v) {
    v("parameters", parameters);
    v("layers", layers);
    v("defaultState", defaultState);
    v("limbs", limbs);
    v("head", head);
    v("headForward", headForward);
  }
  // Each goal is one limb at most, and a head needs a way to face.
  void CheckFields(const JsonFieldReader& read) const;
  // Every bone of the rig has a length (the joints' places are known once the scene is loaded).
  void CheckLoaded() const;

  std::vector<Parameter> parameters;
  // Layer 0 is the base layer; its weight is used as given.
  std::vector<Layer> layers{Layer{"Base Layer", 1.0f}};
  std::string defaultState = "Idle";
  std::vector<IKLimb> limbs;
  platform::Transform* head = nullptr;  // turned by the look-at; none: the look-at does nothing
  glm::vec3 headForward{0.0f, 0.0f, 1.0f};  // the axis of the head that faces, in its own space

  // The identifier of a parameter name; the same name always gives the same number.
  static int StringToHash(std::string_view name);

  void SetTrigger(int id);
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void SetFloat(int id, float value);
  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
  // The value of a float parameter; 0 for an undeclared one.
  float GetFloat(int id) const;
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }

  // The index of a layer by name; -1 when there is none.
  int GetLayerIndex(std::string_view name) const;
  int LayerCount() const { return static_cast<int>(layers.size()); }
  // 0 for an index out of range.
  float GetLayerWeight(int index) const;
  // Clamped to 0..1.
  void SetLayerWeight(int index, float weight);

  // The state entered by the last trigger; defaultState before any.
  const std::string& CurrentState() const { return _state.empty() ? defaultState : _state; }
  // The name of the last trigger fired; empty before the first.
  const std::string& LastTrigger() const { return _lastTrigger; }
  // Triggers fired since the last drain, oldest first.
  const std::deque<std::string>& FiredTriggers() const { return _fired; }
  std::vector<std::string> TakeFiredTriggers();

  // Raised in each pass, before the rig is bent: the time to give this frame's goals.
  Event<> OnAnimatorIK;
  void SetIKPosition(AvatarIKGoal goal, const glm::vec3& position);
  void SetIKRotation(AvatarIKGoal goal, const glm::quat& rotation);
  // Clamped to 0..1.
  void SetIKPositionWeight(AvatarIKGoal goal, float weight);
  void SetIKRotationWeight(AvatarIKGoal goal, float weight);
  const IKGoalState& IKGoal(AvatarIKGoal goal) const;
  void SetLookAtPosition(const glm::vec3& position);
  // Clamped to 0..1. Nothing turns before a look-at position has been given.
  void SetLookAtWeight(float weight);
  float LookAtWeight() const { return _lookAtWeight; }
  // The limb of the rig that reaches for the goal; null when the rig has none.
  const IKLimb* FindLimb(AvatarIKGoal goal) const;

  void OnAfterFrame() override;

 private:
  // The index of the declared parameter of that identifier and type; -1 otherwise.
  int Find(int id, ParameterType type) const;
  // Reports a parameter the data does not declare (or declares as another type), once per name.
  void WarnUndeclared(int id, ParameterType wanted);
  void WarnOnce(const std::string& message);
  void SyncValues();
  // Puts the rig's bones in the pose the pass found them in the first time.
  void RestorePose();
  void RunIKPass();

  std::vector<float> _values;  // per declared parameter: floats' values
  std::vector<std::string> _warned;
  std::deque<std::string> _fired;
  std::string _lastTrigger;
  std::string _state;

  std::array<IKGoalState, kAvatarIKGoalCount> _goals;
  glm::vec3 _lookAtPosition{0.0f};
  bool _lookAtPositionSet = false;
  float _lookAtWeight = 0.0f;
  std::vector<glm::quat> _pose;  // local rotations: each limb's three joints, then the head
};

}  // namespace platform
