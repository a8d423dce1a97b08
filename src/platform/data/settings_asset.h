#pragma once

#include <string>

namespace platform {

// Base of designer-authored data objects of tuning values (assets/settings/*.json). A field
// that points to a type derived from this is a reference to an asset by its name.
struct SettingsAsset {
  virtual ~SettingsAsset() = default;
  std::string assetName;
};

// The name of a template object (assets/templates/*.json) that is cloned at run time.
struct TemplateRef {
  std::string name;
  bool IsEmpty() const { return name.empty(); }
  bool operator==(const TemplateRef&) const = default;
};

}  // namespace platform
