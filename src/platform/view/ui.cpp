/*
 * Holds the range arithmetic of Slider and the rules for pressing a Button. The three group
 * functions walk from an object up through its parents and skip disabled canvas groups. Button
 * combines two of them with its own state: Click needs only IsInteractable, while CanBeTapped also
 * asks that presses land on it.
 */
#include "platform/view/ui.h"

#include <string>

#include "platform/core/assert.h"
#include "platform/core/scene_object.h"
#include "platform/data/reflection.h"

namespace platform {

// Equal ends pass, while NaN in either is rejected.
void Slider::CheckFields(const JsonFieldReader& read) const {
  if (!(_minValue <= _maxValue))
    read.Reject("minValue", NumberText(_minValue) + " is above maxValue " + NumberText(_maxValue));
}

// Nested groups multiply: 0.5 inside 0.5 gives 0.25, and with no enabled group the result is 1.
float EffectiveAlpha(const SceneObject& object) {
  float alpha = 1.0f;
  for (const SceneObject* o = &object; o; o = o->Parent())
    for (const CanvasGroup* group : o->GetComponents<CanvasGroup>())
      if (group->Enabled()) alpha *= group->Alpha();
  return alpha;
}

bool GroupsAllowInteraction(const SceneObject& object) {
  for (const SceneObject* o = &object; o; o = o->Parent())
    for (const CanvasGroup* group : o->GetComponents<CanvasGroup>())
      if (group->Enabled() && !group->interactable) return false;
  return true;
}

bool GroupsTakePresses(const SceneObject& object) {
  for (const SceneObject* o = &object; o; o = o->Parent())
    for (const CanvasGroup* group : o->GetComponents<CanvasGroup>())
      if (group->Enabled() && !group->blocksRaycasts) return false;
  return true;
}

void Slider::SetRange(float minValue, float maxValue) {
  AMPFIELD_ASSERT(minValue <= maxValue, "give Slider::SetRange the smaller end first (" +
                                            std::to_string(minValue) + " is above " +
                                            std::to_string(maxValue) + ")");
  _minValue = minValue;
  _maxValue = maxValue;
  // Needs the ends in order, as std::clamp is undefined otherwise; a value of 8 becomes 5 when the
  // range shrinks to 0..5.
  _value = std::clamp(_value, _minValue, _maxValue);
}

float Slider::NormalizedValue() const {
  const float span = _maxValue - _minValue;
  return span > 0.0f ? (_value - _minValue) / span : 0.0f;
}

// In a range of 10 to 20, a fraction of 0.25 sets 12.5.
void Slider::SetNormalizedValue(float fraction) {
  SetValue(_minValue + (_maxValue - _minValue) * std::clamp(fraction, 0.0f, 1.0f));
}

bool Button::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && GroupsAllowInteraction(Object());
}

bool Button::CanBeTapped() const {
  return IsInteractable() && GroupsTakePresses(Object());
}

bool Button::Click() {
  if (!IsInteractable()) return false;
  OnClick.Raise();
  return true;
}

}  // namespace platform
