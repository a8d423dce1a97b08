#pragma once

#include <vector>

#include "platform/core/component.h"

namespace Rodizirezar::Core {

// Base of every interface panel. Registered panels form one program-wide set that code can look
// a panel up in by its type; a panel leaves it when destroyed.
class UIPanelBehaviour : public platform::Component {
 public:
  // A copy of the set, in the order the panels registered.
  static std::vector<UIPanelBehaviour*> UIPanels() { return uiPanels; }

  // Adds the panel to the set unless it is there already.
  void Register();

  ~UIPanelBehaviour() override;

 private:
  static inline std::vector<UIPanelBehaviour*> uiPanels;
};

}  // namespace Rodizirezar::Core
