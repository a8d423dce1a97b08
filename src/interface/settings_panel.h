#pragma once

#include <vector>

#include "interface/haptic_manager.h"
#include "interface/ui_panel_behaviour.h"
#include "platform/core/event.h"
#include "platform/view/ui.h"
#include "shell/settings_switches.h"

namespace Rodizirezar::Core {

// The sound and vibration switches on screen: each button flips its switch, each label says how
// it stands ("SOUND: ON"), and the vibration switch mutes the haptic manager.
class SettingsPanel : public UIPanelBehaviour {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("soundButton", soundButton);
    v("vibrationButton", vibrationButton);
    v("soundLabel", soundLabel);
    v("vibrationLabel", vibrationLabel);
  }

  void Construct(SettingsSwitches* switches, HapticManager* hapticManager) {
    _switches = switches;
    _hapticManager = hapticManager;
  }

  void OnEnabled() override;
  void OnDisabled() override { _subscriptions.clear(); }

 private:
  void Show();

  platform::Button* soundButton = nullptr;
  platform::Button* vibrationButton = nullptr;
  platform::UIText* soundLabel = nullptr;
  platform::UIText* vibrationLabel = nullptr;
  SettingsSwitches* _switches = nullptr;
  HapticManager* _hapticManager = nullptr;
  std::vector<platform::Subscription> _subscriptions;
};

}  // namespace Rodizirezar::Core
