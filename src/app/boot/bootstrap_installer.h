#pragma once

#include "platform/core/installer.h"

class HubBehaviour;

// Binds the thirteen shared services of the hub object as single instances.
class BootstrapInstaller : public platform::Installer {
 public:
  // Fails unless the scene has exactly one active HubBehaviour, with every reference set.
  platform::Status InstallBindings(platform::Container& container) override;

 private:
  platform::Status BindManagers(platform::Container& container, HubBehaviour& hub);
};
