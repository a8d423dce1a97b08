/*
 * Keeps each switch as a preference integer, 1 for on and 0 for off. Both setters go through
 * Write, which saves before it raises OnChanged, so a listener that reads the switch again finds
 * the new value.
 */
#include "shell/settings_switches.h"

#include "platform/core/preference_store.h"
#include "shell/game_settings.h"
#include "shell/game_settings_provider.h"

using Rodizirezar::Core::GameSettingsProvider;

bool SettingsSwitches::Read(const char* key, bool byDefault) const {
  return Prefs().GetInt(key, byDefault ? 1 : 0) != 0;
}

void SettingsSwitches::Write(const char* key, bool on) {
  Prefs().SetInt(key, on ? 1 : 0);
  Prefs().Save();
  OnChanged.Raise();
}

bool SettingsSwitches::Sound() const {
  const GameSettings* settings = GameSettingsProvider::GetSettings<GameSettings>();
  // With no settings asset the default is on. It counts only while the key has no stored value.
  return Read(kSoundKey, !settings || settings->soundOnByDefault);
}

bool SettingsSwitches::Vibration() const {
  const GameSettings* settings = GameSettingsProvider::GetSettings<GameSettings>();
  return Read(kVibrationKey, !settings || settings->vibrationOnByDefault);
}

void SettingsSwitches::SetSound(bool on) { Write(kSoundKey, on); }
void SettingsSwitches::SetVibration(bool on) { Write(kVibrationKey, on); }
