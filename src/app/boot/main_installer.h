#pragma once

#include "interface/input_panel.h"
#include "interface/pop_up_panel.h"
#include "platform/core/installer.h"
#include "platform/data/required.h"
#include "shell/settings_switches.h"

// Binds the pop-up panel and the input panel of the interface, and the player's settings switches.
class MainInstaller : public platform::Installer {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("PopUpPanel", PopUpPanel, platform::Required);
    v("InputPanel", InputPanel, platform::Required);
    v("SettingsSwitches", SettingsSwitches, platform::Required);
  }

  Rodizirezar::Core::PopUpPanel* PopUpPanel = nullptr;
  Rodizirezar::Core::InputPanel* InputPanel = nullptr;
  ::SettingsSwitches* SettingsSwitches = nullptr;

  platform::Status InstallBindings(platform::Container& container) override;
};
