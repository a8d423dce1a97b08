#pragma once

#include "platform/core/component.h"
#include "shell/game_settings_base.h"

namespace Rodizirezar::Core {

// Provides the game-wide settings asset, program-wide through its statics.
class GameSettingsProvider : public platform::Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("settings", settings);
  }

  // The program-wide asset as a T; none when there is none or it is not a T.
  template <class T>
  static T* GetSettings() {
    if (!staticSettings) return nullptr;
    return dynamic_cast<T*>(staticSettings->SettingsProperty.Value);
  }
  // This provider's asset as a T, or none.
  template <class T>
  T* GetSettingsExplicit() const {
    return dynamic_cast<T*>(settings);
  }

  // A provider with an asset makes it the program's; one without leaves the program's as it is.
  void OnCreated() override {
    if (!settings) return;
    settings->Init(settings);
    staticSettings = settings;
  }
  // Assets belong to one run's data: a new run starts without.
  static void ResetStatics() { staticSettings = nullptr; }

 private:
  GameSettingsWrapper* settings = nullptr;
  static inline GameSettingsWrapper* staticSettings = nullptr;
};

}  // namespace Rodizirezar::Core
