#pragma once

#include "platform/core/installer.h"
#include "platform/core/transform.h"

// Binds a level's finish point, for levels that have one.
class LevelInstaller : public platform::Installer {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("Finish", Finish);
  }

  platform::Transform* Finish = nullptr;

  void InstallBindings(platform::Container& container) override { BindFinish(container); }

 private:
  void BindFinish(platform::Container& container) {
    if (Finish) container.Bind<platform::Transform>(Finish);
  }
};
