#pragma once

#include "interface/input_panel.h"
#include "interface/pop_up_panel.h"
#include "platform/core/installer.h"

// Binds the pop-up panel and the input panel of the interface.
class MainInstaller : public platform::Installer {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("PopUpPanel", PopUpPanel);
    v("InputPanel", InputPanel);
  }

  Rodizirezar::Core::PopUpPanel* PopUpPanel = nullptr;
  Rodizirezar::Core::InputPanel* InputPanel = nullptr;

  void InstallBindings(platform::Container& container) override;
};
