#pragma once

#include "platform/component.h"
#include "platform/container.h"
#include "platform/scene_object.h"

namespace platform {

class Container;

// A component that binds services into its scene's container while the scene loads, after its
// objects exist and before any component is injected.
class Installer : public Component {
 public:
  virtual void InstallBindings(Container& container) = 0;
};

}  // namespace platform
