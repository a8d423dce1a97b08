#include "interface/progress_slider_base.h"

namespace Rodizirezar::Core {

void ProgressSliderBase::OnEnabled() {
  // A slider that comes after the level's initialisation (in a level scene) starts from its own.
  if (!_initialized) Initialize();
  _initialized = true;
  if (_levelManager) _levelInit = _levelManager->OnLevelInit.Subscribe([this] { Initialize(); });
}

}  // namespace Rodizirezar::Core
