#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/view/ui.h"

// Shows the time since it was enabled in the UI text on its own object, as hh:mm:ss (whole days
// are not shown).
class TimeCounter : public platform::Component {
 public:
  float Time() const { return _time; }

  void OnEnabled() override { _text = Object().GetComponent<platform::UIText>(); }
  void OnEveryFrame() override;

 private:
  platform::UIText* _text = nullptr;
  float _time = 0.0f;
};

// Seconds as hh:mm:ss, each two digits; the hours wrap at a day.
std::string ClockText(double seconds);
