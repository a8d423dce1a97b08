#pragma once

#include "platform/data/settings_asset.h"

namespace Rodizirezar::Core {

// Holds one settings value; a value converts into a new property holding it.
template <class T>
struct SettingsProperty {
  SettingsProperty() = default;
  SettingsProperty(T* value) : Value(value) {}  // NOLINT: the conversion is the point
  T* Value = nullptr;
};

// Base of a game-wide settings asset that wraps itself, so that the program reaches it through
// the settings provider as its own type.
template <class T>
struct GameSettingsBase : platform::SettingsAsset {
  Rodizirezar::Core::SettingsProperty<T> SettingsProperty;
  void Init(T* someStuff) { this->SettingsProperty = someStuff; }
};

// The asset type the provider holds; a game derives its own settings asset from it.
struct GameSettingsWrapper : GameSettingsBase<GameSettingsWrapper> {
  template <class V>
  void VisitFields(V&) {}
};

}  // namespace Rodizirezar::Core
