/*
 * Remembers the latest event and, once initialised, also writes it to the debug log as one line.
 */
#include "shell/analytics_service.h"

#include <sstream>

#include "platform/core/log.h"

namespace Rodizirezar::Core {

void AnalyticsService::Send(const std::string& eventName, const AnalyticsParameters& parameters) {
  // Stored before the check, so an event sent too early for the log can still be read back.
  lastEventName = eventName;
  lastParameters = parameters;
  if (!initialized) return;
  std::ostringstream text;
  text << "analytics: " << eventName;
  // The map is sorted by name, so a line reads "analytics: level_finish level=3 progress=62
  // result=win time=63".
  for (const auto& [name, value] : parameters) {
    text << " " << name << "=";
    std::visit([&text](const auto& v) { text << v; }, value);
  }
  platform::LogDebug(text.str());
}

void AnalyticsService::ResetStatics() {
  initialized = false;
  lastEventName.clear();
  lastParameters.clear();
}

}  // namespace Rodizirezar::Core
