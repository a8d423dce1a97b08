/*
 * Hands the installer's three object references to the container one by one, each with a name for
 * its binding.
 */
#include "app/boot/main_installer.h"

void MainInstaller::InstallBindings(platform::Container& container) {
  BindRequired(container, PopUpPanel, *this, "MainInstaller.PopUpPanel");
  BindRequired(container, InputPanel, *this, "MainInstaller.InputPanel");
  BindRequired(container, SettingsSwitches, *this, "MainInstaller.SettingsSwitches");
}
