#include "interface/ui_panel_behaviour.h"

#include <algorithm>

namespace Rodizirezar::Core {

void UIPanelBehaviour::Register() {
  if (std::find(uiPanels.begin(), uiPanels.end(), this) == uiPanels.end()) uiPanels.push_back(this);
}

// Also for a panel registered while inactive, which never had its destroyed callback.
UIPanelBehaviour::~UIPanelBehaviour() { std::erase(uiPanels, this); }

}  // namespace Rodizirezar::Core
