#pragma once

#include "shell/game_settings_base.h"

// This game's own settings asset, reached through the settings provider: how a fresh install
// starts its switches.
struct GameSettings : Rodizirezar::Core::GameSettingsWrapper {
  template <class V>
  void VisitFields(V& v) {
    v("soundOnByDefault", soundOnByDefault);
    v("vibrationOnByDefault", vibrationOnByDefault);
  }
  bool soundOnByDefault = true;
  bool vibrationOnByDefault = true;
};
