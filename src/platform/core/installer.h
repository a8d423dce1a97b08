#pragma once

#include "platform/core/component.h"
#include "platform/core/container.h"

namespace platform {

// A component that binds services into its scene's container while the scene loads, after its
// objects exist and before any component is injected.
class Installer : public Component {
 public:
  virtual void InstallBindings(platform::Container& container) = 0;
};

}  // namespace platform
