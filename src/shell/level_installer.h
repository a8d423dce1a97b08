/*
 * Passes the finish transform named in the level's data to the container and returns the status of
 * that binding to the caller.
 */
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
    // Required in the data, since InstallBindings binds it without a check of its own.
    v("Finish", Finish, platform::Required);
  }

  platform::Transform* Finish = nullptr;

  platform::Status InstallBindings(platform::Container& container) override {
    return BindFinish(container);
  }

 private:
  platform::Status BindFinish(platform::Container& container) {
    return platform::BindRequired(container, Finish, *this, "LevelInstaller.Finish");
  }
};
