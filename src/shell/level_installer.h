#pragma once

#include "platform/core/installer.h"
#include "platform/core/transform.h"
#include "platform/data/bind_required.h"
#include "platform/data/required.h"

// Binds a level's finish point, for levels that have one.
class LevelInstaller : public platform::Installer {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("Finish", Finish, platform::Required);
  }

  platform::Transform* Finish = nullptr;

  void InstallBindings(platform::Container& container) override { BindFinish(container); }

 private:
  void BindFinish(platform::Container& container) {
    platform::BindRequired(container, Finish, *this, "LevelInstaller.Finish");
  }
};
