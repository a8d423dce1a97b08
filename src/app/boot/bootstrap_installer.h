#pragma once

#include "platform/core/installer.h"

class HubBehaviour;

// Binds the thirteen shared services of the hub object as single instances.
class BootstrapInstaller : public platform::Installer {
 public:
  // REQUIRES: exactly one active HubBehaviour in the scene, with every reference set.
  void InstallBindings(platform::Container& container) override;

 private:
  void BindManagers(platform::Container& container, HubBehaviour& hub);
};
