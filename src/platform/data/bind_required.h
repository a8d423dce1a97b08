#pragma once

#include <string>
#include <utility>

#include "platform/core/component.h"
#include "platform/core/container.h"
#include "platform/data/data_error.h"

namespace platform {

// Binds a service that a required reference of `owner` names, for an installer: the installer's
// own field, or one of the component whose services it binds; `field` is "Type.field". The
// loader has checked it in a scene read from data; a scene built in code that leaves it out
// fails with the loader's message ("file: /Path: Type.field: the reference is missing").
template <class T>
void BindRequired(Container& container, T* service, const Component& owner, std::string field) {
  if (!service) ThrowDataError(FieldOf(owner, std::move(field)), kMissingReference);
  container.Bind<T>(service);
}

}  // namespace platform
