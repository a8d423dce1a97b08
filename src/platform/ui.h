#pragma once

#include <algorithm>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/component.h"
#include "platform/event.h"

namespace platform {

// Interface model components: plain state that the game writes and a front end draws. Headless,
// nothing draws and tests read the state.

// A rectangle placed relative to its parent's: anchors (0..1 of the parent), pivot, position of
// the pivot from the anchor point, size.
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
};

class UIText : public Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("text", text);
    v("fontSize", fontSize);
    v("color", color);
  }
  const std::string& Text() const { return text; }
  void SetText(std::string value) { text = std::move(value); }

  std::string text;
  float fontSize = 32.0f;
  glm::vec4 color{1.0f};
};

class UIImage : public Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("color", color);
    v("fillAmount", fillAmount);
    v("sprite", sprite);
  }
  float FillAmount() const { return fillAmount; }
  void SetFillAmount(float value) { fillAmount = std::clamp(value, 0.0f, 1.0f); }

  glm::vec4 color{1.0f};
  float fillAmount = 1.0f;  // 0..1
  std::string sprite;
};

class CanvasGroup : public Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("alpha", alpha);
    v("interactable", interactable);
    v("blocksRaycasts", blocksRaycasts);
  }
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

class Slider : public Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("minValue", minValue);
    v("maxValue", maxValue);
    v("value", value);
  }
  void SetValue(float v) { value = std::clamp(v, minValue, maxValue); }
  float minValue = 0.0f, maxValue = 1.0f, value = 0.0f;
};

class Button : public Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("interactable", interactable);
  }
  // A front end (or a test) presses it; a button that is not interactable ignores it.
  void Click() {
    if (interactable && isActiveAndEnabled()) OnClick.Raise();
  }
  bool interactable = true;
  Event<> OnClick;
};

// A circular fill, as the charging progress of a station.
class ProgressRing : public Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("fill", fill);
  }
  void SetFill(float value) { fill = std::clamp(value, 0.0f, 1.0f); }
  float fill = 0.0f;
};

}  // namespace platform
