#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/container.h"
#include "platform/core/scene_object.h"
#include "platform/data/data_error.h"

namespace platform {

// A component that binds services into its scene's container while the scene loads, after its
// objects exist and before any component is injected.
class Installer : public Component {
 public:
  virtual void InstallBindings(platform::Container& container) = 0;

 protected:
  // Binds a service the data must name; a missing one fails the load, naming the field
  // ("/Path: Owner.field: the reference is missing").
  template <class T>
  void BindRequired(platform::Container& container, T* service, const std::string& field) const {
    if (!service) throw DataError(Object().Path() + ": " + field + ": the reference is missing");
    container.Bind<T>(service);
  }
};

}  // namespace platform
