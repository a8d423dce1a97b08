#pragma once

#include <map>
#include <string>
#include <variant>

namespace Rodizirezar::Core {

using AnalyticsValue = std::variant<int, float, std::string>;
using AnalyticsParameters = std::map<std::string, AnalyticsValue>;

// The outside analytics service behind the hooks. This build has none: events are written to the
// debug log once the service is initialised, and the last one is kept for tools and tests.
class AnalyticsService {
 public:
  static void Initialize() { initialized = true; }
  static bool IsInitialized() { return initialized; }
  static void Send(const std::string& eventName, const AnalyticsParameters& parameters);

  static const std::string& LastEventName() { return lastEventName; }
  static const AnalyticsParameters& LastParameters() { return lastParameters; }
  // A new run starts without a service and without events.
  static void ResetStatics();

 private:
  static inline bool initialized = false;
  static inline std::string lastEventName;
  static inline AnalyticsParameters lastParameters;
};

}  // namespace Rodizirezar::Core
