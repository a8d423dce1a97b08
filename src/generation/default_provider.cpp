/*
 * Picks the templates of a track one position at a time. Provide creates the selector on first
 * use, and each Select passes the running piece number to the selection and then advances it. The
 * random stream is seeded at set-up and at each level change, while ResetState rewinds the number
 * without seeding.
 */
#include "generation/default_provider.h"

#include <chrono>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "shell/level_manager.h"

namespace Rodizirezar::Core {

void DefaultProvider::Selector::Initialize(DefaultProvider* owner) {
  provider = owner;
  Init();
  if (provider->_levelManager)
    _levelChange = provider->_levelManager->OnLevelChange().Subscribe([this] { Init(); });
}

void DefaultProvider::Selector::Init() { _selection.Restart(provider->Seed()); }

const platform::TemplateRef* DefaultProvider::Selector::Select() {
  const platform::TemplateRef* answer =
      _selection.Choose(pieceNumber, provider->pieces, provider->specialPieces);
  ++pieceNumber;
  return answer;
}

int DefaultProvider::Seed() const {
  if (KeepSameLevels) {
    // Level info found on this lookup wins over the level manager; with neither, the clock decides
    // even when KeepSameLevels is set.
    if (const auto* info = Object().GetComponentInParent<LevelInfo>()) return info->Level();
    if (_levelManager) return _levelManager->Level();
  }
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  // The remainder leaves seeds from 0 to 999: 1234567 ms gives 567.
  return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 1000);
}

void DefaultProvider::Initialize() {
  selector = std::make_unique<Selector>();
  selector->Initialize(this);
}

const platform::TemplateRef* DefaultProvider::Provide() {
  if (!selector) Initialize();
  return selector->Select();
}

void DefaultProvider::ResetState() {
  if (selector) selector->Reset();
}

}  // namespace Rodizirezar::Core
