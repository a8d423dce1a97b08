/*
 * Adds up the frame times and writes the sum to the text as a clock.
 */
#include "utilities/time_counter.h"

#include <cmath>
#include <cstdio>

#include "platform/core/time.h"

std::string ClockText(double seconds) {
  const long whole = seconds > 0.0 ? static_cast<long>(std::floor(seconds)) : 0;
  char text[16];
  // 3725 seconds give 01:02:05, and 90000 wrap to 01:00:00.
  std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", whole / 3600 % 24, whole / 60 % 60,
                whole % 60);
  return text;
}

void TimeCounter::OnEveryFrame() {
  _time += static_cast<float>(platform::Component::Time().DeltaTime());
  if (_text) _text->SetText(ClockText(_time));
}
