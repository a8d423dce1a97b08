#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"

// The player's sound and vibration switches, kept in the saved progress so that they survive
// restarts. Until the player first flips one, it reads as the game's settings asset says.
class SettingsSwitches : public platform::Component {
 public:
  static constexpr const char* kSoundKey = "SettingsSound";
  static constexpr const char* kVibrationKey = "SettingsVibration";

  bool Sound() const;
  bool Vibration() const;
  // Each writes and saves at once, then raises OnChanged.
  void SetSound(bool on);
  void SetVibration(bool on);
  void ToggleSound() { SetSound(!Sound()); }
  void ToggleVibration() { SetVibration(!Vibration()); }

  platform::Event<> OnChanged;

 private:
  bool Read(const char* key, bool byDefault) const;
  void Write(const char* key, bool on);
};
