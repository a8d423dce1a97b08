/*
 * Runs a timer and writes it to a text element. Enabling loads the default time and, when synced,
 * subscribes to the level's events, which reset, start and stop the counting; disabling drops
 * those subscriptions. Each frame then moves the seconds up or down and passes them through the
 * formatter, which splits them into minutes and seconds and fills the placeholders.
 */
#include "utilities/gameplay_time_counter.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "platform/core/time.h"

namespace Rodizirezar::GameplayComponents {

namespace {

// A placeholder "{N}" or "{N:000}" at `at` (N one digit): its argument and padding, and its end.
bool ReadPlaceholder(const std::string& format, std::size_t at, int* argument, int* digits,
                     std::size_t* end) {
  // At least three characters must remain, so the reads up to at + 2 stay inside the string.
  if (at + 2 >= format.size() || format[at] != '{') return false;
  const char n = format[at + 1];
  if (n != '0' && n != '1') return false;
  std::size_t i = at + 2;
  int zeros = 0;
  if (format[i] == ':') {
    ++i;
    while (i < format.size() && format[i] == '0') ++zeros, ++i;
    // A colon with no zeros after it is no placeholder, so the caller copies the text through
    // literally.
    if (zeros == 0) return false;
  }
  if (i >= format.size() || format[i] != '}') return false;
  *argument = n - '0';
  *digits = zeros;
  *end = i + 1;
  return true;
}

std::string Padded(std::int64_t value, int digits) {
  std::string text = std::to_string(value);
  // Padding only lengthens: 5 with two digits gives "05", while 125 stays "125".
  if (static_cast<int>(text.size()) < digits)
    text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
  return text;
}

}  // namespace

std::string FormatTimerText(const std::string& format, float seconds) {
  // Whole seconds first: minutes taken before rounding could leave 60 seconds over.
  const double magnitude = std::fabs(static_cast<double>(seconds));
  // Infinite, not-a-number or huge times count as 0, since llround has no defined result outside
  // its range.
  const std::int64_t total =
      std::isfinite(magnitude) && magnitude < 9e15 ? std::llround(magnitude) : 0;
  const std::int64_t values[2] = {total / 60, total % 60};
  // The sign comes from the unrounded time, so -0.4 with the format "{0:0}:{1:00}" reads "-0:00".
  std::string out = seconds < 0.0f ? "-" : " ";
  for (std::size_t i = 0; i < format.size();) {
    int argument = 0, digits = 0;
    std::size_t end = 0;
    if (ReadPlaceholder(format, i, &argument, &digits, &end)) {
      out += Padded(values[argument], digits);
      i = end;
    } else {
      out += format[i++];
    }
  }
  return out;
}

void TimeCounter::OnEnabled() {
  seconds = defaultTimeInSeconds;
  UpdateText();
  if (!syncTimerWithLevelPlayBack || !_levelManager) return;
  _subscriptions.push_back(_levelManager->OnLevelInit.Subscribe([this] { ResetTimer(); }));
  _subscriptions.push_back(_levelManager->OnLevelStart.Subscribe([this] { StartTimer(); }));
  _subscriptions.push_back(_levelManager->OnLevelWin.Subscribe([this] { StopTimer(); }));
  _subscriptions.push_back(_levelManager->OnLevelLose.Subscribe([this] { StopTimer(); }));
}

void TimeCounter::OnEveryFrame() {
  if (!isCounting) return;
  const float step = static_cast<float>(Time().DeltaTime());
  if (countDown) {
    seconds -= step;
    // A countdown stops itself at zero, so the overshoot of the last frame never shows as a
    // negative time.
    if (seconds < 0.0f) {
      seconds = 0.0f;
      isCounting = false;
    }
  } else {
    seconds += step;
  }
  UpdateText();
}

void TimeCounter::ResetTimer() {
  seconds = defaultTimeInSeconds;
  UpdateText();
}

// The text is not refreshed here; the new time appears with the next counted frame.
void TimeCounter::StartTimer(float startTimeInSeconds) {
  seconds = startTimeInSeconds;
  isCounting = true;
}

void TimeCounter::UpdateText() {
  if (counter) counter->SetText(FormatTimerText(format, seconds));
}

}  // namespace Rodizirezar::GameplayComponents
