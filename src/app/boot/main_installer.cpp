/*
 * Binds the panels and the settings switches this installer refers to, attempting all three before
 * the first failure is picked out.
 */
#include "app/boot/main_installer.h"

#include "platform/data/bind_required.h"

platform::Status MainInstaller::InstallBindings(platform::Container& container) {
  using platform::BindRequired;
  return platform::FirstFailure({
      BindRequired(container, PopUpPanel, *this, "MainInstaller.PopUpPanel"),
      BindRequired(container, InputPanel, *this, "MainInstaller.InputPanel"),
      BindRequired(container, SettingsSwitches, *this, "MainInstaller.SettingsSwitches"),
  });
}
