/*
 * Keeps a working list of skins, picks the active one and blends from the previous skin to it.
 * Every choice, whether by level, index, step or pointer, ends in the ChangeSkin that takes a
 * duration, which swaps the active skin, restarts the blend routine and raises the change event.
 * The list must be filled before the first frame picks from it.
 */
#include "skins/skins_manager.h"

#include "platform/core/random.h"

namespace Rodizirezar::Core {
namespace {

// Brings an index into 0 to count - 1, negative ones too: -1 of 5 gives (-1 + 5) % 5 = 4. The
// count must not be 0, so callers test for an empty list first.
int Wrap(int index, int count) { return ((index % count) + count) % count; }

}  // namespace

void SkinsManager::OnCreated() {
  SingletonBehaviour<SkinsManager>::OnCreated();
  // Copies, so that editing a skin at run time leaves the loaded asset as the data says.
  skins.clear();
  for (const Skin* asset : skinAssets) {
    if (!asset) continue;
    auto skin = std::make_shared<Skin>(*asset);
    skin->Prepare(skinsTagManager);
    skins.push_back(std::move(skin));
  }
}

void SkinsManager::OnFirstFrame() {
  if (Instance() != this) return;  // a duplicate, about to go
  if (skins.empty() || !_levelManager) return;
  ChangeSkin(GetSkinIndexForLevel(_levelManager->Level()));
  _levelFollower = _levelManager->OnLevelChange().Subscribe(
      [this] { ChangeSkin(GetSkinIndexForLevel(_levelManager->Level())); });
}

void SkinsManager::OnDestroyed() {
  _levelFollower.Reset();
  SingletonBehaviour<SkinsManager>::OnDestroyed();
}

int SkinsManager::GetSkinIndexForLevel(int level) const {
  if (skins.empty() || levelsPerSkin < 1) return 0;
  // With 3 levels a skin and 2 skins, level 4 gives 3 / 3 = 1 and level 7 gives 6 / 3 = 2, wrapped
  // to 0.
  return Wrap((level - 1) / levelsPerSkin, static_cast<int>(skins.size()));
}

SkinsManager::SkinPtr SkinsManager::GetSkinForLevel(int level) const {
  if (skins.empty()) return nullptr;
  return skins[static_cast<std::size_t>(GetSkinIndexForLevel(level))];
}

void SkinsManager::ChangeSkin(int index) {
  if (skins.empty()) return;
  selectedSkinIndex = Wrap(index, static_cast<int>(skins.size()));
  ChangeSkin(skins[static_cast<std::size_t>(selectedSkinIndex)], lerpTime);
}

void SkinsManager::ChangeSkin(const SkinPtr& skin) { ChangeSkin(skin, lerpTime); }

// A skin given by pointer leaves selectedSkinIndex alone, so a later step counts from the last
// index chosen. With no previous skin there is nothing to blend from, and only the event is
// raised.
void SkinsManager::ChangeSkin(const SkinPtr& skin, float duration) {
  if (!skin) return;
  // A change during a blend starts from the skin that was active, not from the blend on screen.
  SkinPtr previous = activeSkin;
  activeSkin = skin;
  if (previous) {
    skinLerpProcess.Stop();
    skinLerpProcess = StartRoutine(SkinLerp(std::move(previous), duration));
  }
  OnActiveSkinChange.Raise(activeSkin);
}

void SkinsManager::ChangeSkin(SkinChangeProcessType skinChangeProcessType) {
  if (skins.empty()) return;
  const int count = static_cast<int>(skins.size());
  switch (skinChangeProcessType) {
    case SkinChangeProcessType::Incremental:
      ChangeSkin(selectedSkinIndex + 1);
      break;
    case SkinChangeProcessType::Decremental:
      ChangeSkin(selectedSkinIndex - 1);
      break;
    case SkinChangeProcessType::Random:
      ChangeSkin(platform::Random::Range(0, count));
      break;
  }
}

void SkinsManager::SetSkins(std::vector<SkinPtr> value) {
  skins = std::move(value);
  ChangeSkin(0);
}

platform::Routine SkinsManager::SkinLerp(SkinPtr previous, float duration) {
  if (duration <= 0.0f) {
    lerpingSkin = Skin::Lerp(*previous, *activeSkin, 1.0f);
    OnLerpingSkinChange.Raise(lerpingSkin);
    co_return;
  }
  double progress = 0.0;
  lerpingSkin = Skin::Lerp(*previous, *activeSkin, 0.0f);
  OnLerpingSkinChange.Raise(lerpingSkin);
  co_await platform::NextFrame();
  while (true) {
    // Progress is a share of the duration: at 0.5 s a frame of 0.125 s adds 0.25, so the fourth
    // such frame ends the blend.
    progress += Time().deltaTime / duration;
    lerpingSkin = Skin::Lerp(*previous, *activeSkin, static_cast<float>(progress));
    OnLerpingSkinChange.Raise(lerpingSkin);
    if (progress >= 1.0) co_return;
    co_await platform::NextFrame();
  }
}

}  // namespace Rodizirezar::Core
