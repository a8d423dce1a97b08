#include "interface/progress_slider_base.h"

namespace Rodizirezar::Core {

void ProgressSliderBase::OnEnabled() {
  if (_levelManager) _levelInit = _levelManager->OnLevelInit.Subscribe([this] { Initialize(); });
}

}  // namespace Rodizirezar::Core
