#pragma once

#include <algorithm>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <glm/ext/vector_uint4_sized.hpp>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/data/data_error.h"

namespace platform {

class JsonFieldReader;

// Interface model components: plain state that the game writes and a front end draws. Nothing
// here draws; tests and the front end read the state. Colours are RGBA, each 0..1. A component's
// own enabled flag says whether it shows.

// A rectangle placed relative to its parent's: anchors (fractions of the parent), the pivot
// (fraction of itself), the pivot's offset from the anchor point, and its size: what the
// rectangle adds to the span of its anchors (its whole size where they meet). The edge offsets are the lower left and upper right corners' offsets from their
// anchors; setting one moves that corner alone, changing the size and the anchored position.
class UIRect : public Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("anchorMin", anchorMin);
    v("anchorMax", anchorMax);
    v("pivot", pivot);
    v("anchoredPosition", anchoredPosition);
    v("size", size);
  }
  glm::vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f}, anchoredPosition{0.0f}, size{100.0f};

  glm::vec2 OffsetMin() const { return anchoredPosition - size * pivot; }
  glm::vec2 OffsetMax() const { return anchoredPosition + size * (glm::vec2(1.0f) - pivot); }
  void SetOffsetMin(glm::vec2 value) {
    const glm::vec2 moved = value - OffsetMin();
    size -= moved;
    anchoredPosition += moved * (glm::vec2(1.0f) - pivot);
  }
  void SetOffsetMax(glm::vec2 value) {
    const glm::vec2 moved = value - OffsetMax();
    size += moved;
    anchoredPosition += moved * pivot;
  }
};

// What every drawn interface element has: a colour that tints it.
class Graphic : public Component {
 public:
  glm::vec4 color{1.0f};
};

class UIText : public Graphic {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("text", text);
    v("fontSize", fontSize);
    v("color", color);
    v("outlineColor", outlineColor);
  }
  const std::string& Text() const { return text; }
  void SetText(std::string value) { text = std::move(value); }

  std::string text;
  float fontSize = 32.0f;
  // The dark edge drawn round the letters so that they read on any background, 8 bits a
  // channel.
  glm::u8vec4 outlineColor{20, 23, 31, 217};
};

class UIImage : public Graphic {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("color", color);
    v("fillAmount", _fillAmount);
    v("sprite", sprite);
    _fillAmount = std::clamp(_fillAmount, 0.0f, 1.0f);
  }
  // How much of the image shows, 0..1; values outside are clamped.
  float FillAmount() const { return _fillAmount; }
  void SetFillAmount(float value) { _fillAmount = std::clamp(value, 0.0f, 1.0f); }

  std::string sprite;  // a sprite name for the front end; empty: a plain coloured rectangle

 private:
  float _fillAmount = 1.0f;
};

// Fades and locks a whole subtree of interface at once.
class CanvasGroup : public Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("alpha", _alpha);
    v("interactable", interactable);
    v("blocksRaycasts", blocksRaycasts);
    _alpha = std::clamp(_alpha, 0.0f, 1.0f);
  }
  float Alpha() const { return _alpha; }
  void SetAlpha(float value) { _alpha = std::clamp(value, 0.0f, 1.0f); }

  bool interactable = true;    // false: controls below ignore presses
  bool blocksRaycasts = true;  // false: presses pass through to what lies behind

 private:
  float _alpha = 1.0f;
};

// The product of the alphas of the enabled canvas groups on the object and its parents.
float EffectiveAlpha(const SceneObject& object);
// Whether every enabled canvas group on the object and its parents lets controls be pressed.
bool GroupsAllowInteraction(const SceneObject& object);
// Whether presses land on the object: every enabled canvas group on it and its parents takes
// presses (blocks raycasts), so none lets them through to what lies behind.
bool GroupsTakePresses(const SceneObject& object);

class Slider : public Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("minValue", _minValue);
    v("maxValue", _maxValue);
    v("value", _value);
    if (_minValue <= _maxValue) _value = std::clamp(_value, _minValue, _maxValue);
  }
  void CheckFields(const JsonFieldReader& read) const;
  float MinValue() const { return _minValue; }
  float MaxValue() const { return _maxValue; }
  float Value() const { return _value; }
  // Clamped to the range.
  void SetValue(float value) { _value = std::clamp(value, _minValue, _maxValue); }
  // The value is clamped into the new range. REQUIRES: minValue <= maxValue.
  void SetRange(float minValue, float maxValue);
  // The value as a fraction of the range; 0 for an empty range.
  float NormalizedValue() const;
  void SetNormalizedValue(float fraction);

 private:
  float _minValue = 0.0f, _maxValue = 1.0f, _value = 0.0f;
};

class Button : public Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("interactable", interactable);
  }
  // Interactable itself and through its canvas groups, and active and enabled.
  bool IsInteractable() const;
  // What a tap on it needs: interactable, and under canvas groups that take presses (a group
  // fading in takes them from its start, a group fading out lets them through at once).
  bool CanBeTapped() const;
  // A front end (or a test) presses it; a button that is not interactable ignores it. Returns
  // whether the press was taken.
  bool Click();

  bool interactable = true;
  // The chosen one of a set (the tab whose page is on show): drawn highlighted, not greyed,
  // whether or not it takes a press. A look only, set by code, not kept with the scene.
  bool selected = false;
  Event<> OnClick;
};

// A circular fill, as the charging progress of a station.
class ProgressRing : public Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("fill", _fill);
    v("color", color);
    _fill = std::clamp(_fill, 0.0f, 1.0f);
  }
  float Fill() const { return _fill; }
  void SetFill(float value) { _fill = std::clamp(value, 0.0f, 1.0f); }

  glm::vec4 color{1.0f};

 private:
  float _fill = 0.0f;
};

}  // namespace platform
