/*
 * Each button click only toggles its switch; the labels and the haptic mute follow from the
 * switches' change event, through Show().
 */
#include "interface/settings_panel.h"

namespace Rodizirezar::Core {

void SettingsPanel::OnEnabled() {
  if (!_switches) return;
  _subscriptions.push_back(_switches->OnChanged.Subscribe([this] { Show(); }));
  if (soundButton)
    _subscriptions.push_back(soundButton->OnClick.Subscribe([this] { _switches->ToggleSound(); }));
  if (vibrationButton)
    _subscriptions.push_back(
        vibrationButton->OnClick.Subscribe([this] { _switches->ToggleVibration(); }));
  // Changes made while the panel was disabled reached no subscription, so the display catches up
  // here.
  Show();
}

void SettingsPanel::Show() {
  if (soundLabel) soundLabel->SetText(_switches->Sound() ? "SOUND: ON" : "SOUND: OFF");
  if (vibrationLabel)
    vibrationLabel->SetText(_switches->Vibration() ? "VIBRATION: ON" : "VIBRATION: OFF");
  if (_hapticManager) _hapticManager->SetMuted(!_switches->Vibration());
}

}  // namespace Rodizirezar::Core
