#pragma once

#include "platform/core/component.h"
#include "platform/core/container.h"

namespace platform {

// A component that binds services into its scene's container while the scene loads, after its
// objects exist and before any component is injected.
class Installer : public Component {
 public:
  // Fails, failing the scene's load, with a message that says what could not be bound and where.
  virtual Status InstallBindings(platform::Container& container) = 0;
};

}  // namespace platform
