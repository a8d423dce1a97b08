#include "app/boot/main_installer.h"

#include "platform/data/bind_required.h"

void MainInstaller::InstallBindings(platform::Container& container) {
  platform::BindRequired(container, PopUpPanel, *this, "MainInstaller.PopUpPanel");
  platform::BindRequired(container, InputPanel, *this, "MainInstaller.InputPanel");
  platform::BindRequired(container, SettingsSwitches, *this, "MainInstaller.SettingsSwitches");
}
