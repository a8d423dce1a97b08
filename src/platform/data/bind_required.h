#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/container.h"
#include "platform/core/result.h"
#include "platform/data/data_error.h"

namespace platform {

// Binds a service that a required reference of `owner` names, for an installer: the installer's
// own field, or one of the component whose services it binds; `field` is "Type.field". The
// loader has checked it in a scene read from data; a scene built in code that leaves it out
// fails with the loader's message ("file: /Path: Type.field: the reference is missing"), and a
// service bound twice fails naming the same place.
template <class T>
Status BindRequired(Container& container, T* service, const Component& owner,
                    const std::string& field) {
  const DataLocation where = FieldOf(owner, field);
  if (!service) return DataFailure(where, kMissingReference);
  if (Status bound = container.Bind<T>(service); !bound) return DataFailure(where, bound.Error());
  return {};
}

}  // namespace platform
