#include "app/boot/main_installer.h"

void MainInstaller::InstallBindings(platform::Container& container) {
  BindRequired(container, PopUpPanel, "MainInstaller.PopUpPanel");
  BindRequired(container, InputPanel, "MainInstaller.InputPanel");
}
