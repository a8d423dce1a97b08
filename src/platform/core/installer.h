#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/container.h"
#include "platform/data/data_error.h"

namespace platform {

// A component that binds services into its scene's container while the scene loads, after its
// objects exist and before any component is injected.
class Installer : public Component {
 public:
  virtual void InstallBindings(platform::Container& container) = 0;

 protected:
  // Binds a service that a required reference of `owner` names (this installer's own field, or
  // one of the component whose services it binds); `field` is "Type.field". The loader has
  // checked it in a scene read from data; a scene built in code that leaves it out fails with
  // the loader's message ("file: /Path: Type.field: the reference is missing").
  template <class T>
  void BindRequired(platform::Container& container, T* service, const Component& owner,
                    std::string field) const {
    if (!service) ThrowDataError(FieldOf(owner, std::move(field)), kMissingReference);
    container.Bind<T>(service);
  }
};

}  // namespace platform
