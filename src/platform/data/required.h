#pragma once

#include <type_traits>

#include "platform/data/settings_asset.h"

namespace platform {

// Marks a reference that data must set, in a type's field declarations:
//
//   v("_storage", _storage, platform::Required);
//
// The loader fails a scene or a template clone whole, naming the file, the object path and the
// field, when such a reference is still missing after every reference has resolved. A reference
// declared without it may be none, and the code that uses it says what none means.
struct RequiredReference {
  explicit constexpr RequiredReference() = default;
};
inline constexpr RequiredReference Required{};

// The field types that can be required: pointers (objects, transforms, components, settings
// assets) and templates.
template <class T>
constexpr bool kIsReference = std::is_pointer_v<T> || std::is_same_v<T, TemplateRef>;

template <class T>
bool IsReferenceSet(const T& reference) {
  if constexpr (std::is_same_v<T, TemplateRef>) {
    return !reference.IsEmpty();
  } else {
    return reference != nullptr;
  }
}

}  // namespace platform
