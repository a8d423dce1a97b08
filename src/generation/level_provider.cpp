/*
 * Answers which template belongs to a level number. A request passes from the provider through the
 * adapter to the selector, which either reads the regular list directly or asks its seeded
 * selection, whose answers are remembered. Initializing again builds a new selector and so drops
 * those answers.
 */
#include "generation/level_provider.h"

#include "generation/not_supported.h"
#include "shell/level_manager.h"

namespace Rodizirezar::Core {

void LevelProvider::LevelSelector::Initialize(LevelProvider* levelProvider) {
  provider = levelProvider;
  _selection.Restart(kSeed);
}

const platform::TemplateRef* LevelProvider::LevelSelector::Select() {
  return Select(provider->CurrentLevel());
}

const platform::TemplateRef* LevelProvider::LevelSelector::Select(int level) {
  const auto& levels = provider->levels;
  const int count = static_cast<int>(levels.size());
  // Past the list the levels wrap in order, bypassing the selection and the special levels: with 5
  // levels, level 7 gives (7 - 1) % 5 = 1, the second entry.
  if (provider->nonRandomProgression && count > 0 && level > count)
    return &levels[static_cast<std::size_t>((level - 1) % count)];
  return _selection.Choose(level, levels, provider->specialLevels);
}

void LevelProvider::LevelSelector::Reset() { throw NotSupportedError("LevelSelector.Reset"); }

void LevelProvider::LevelSelectorAdapter::Initialize(LevelProvider* levelProvider) {
  Selector = std::make_unique<LevelSelector>();
  Selector->Initialize(levelProvider);
}

void LevelProvider::LevelSelectorAdapter::Reset() {
  throw NotSupportedError("LevelSelectorAdapter.Reset");
}

void LevelProvider::Initialize() { selector.Initialize(this); }

int LevelProvider::CurrentLevel() const { return _levelManager ? _levelManager->Level() : 1; }

const platform::TemplateRef* LevelProvider::Provide() { return Provide(CurrentLevel()); }

const platform::TemplateRef* LevelProvider::Provide(int level) {
  // Covers a request that comes before Initialize has run.
  if (!selector.Selector) Initialize();
  return selector.Select(level);
}

void LevelProvider::ResetState() { selector.Reset(); }

}  // namespace Rodizirezar::Core
