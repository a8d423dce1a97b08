#pragma once

#include <memory>
#include <vector>

#include "platform/core/event.h"
#include "shell/level_manager.h"
#include "shell/singleton_behaviour.h"
#include "skins/skin.h"
#include "skins/skins_tag_manager.h"

namespace Rodizirezar::Core {

// Owns the game's skins and decides which one is active: by default the skin follows the level
// number, `levelsPerSkin` levels a skin, round the list. A change blends from the skin active
// before it to the new one over `lerpTime` seconds, handing out a new blended skin every frame.
// Skins are shared: a listener may keep the one it was given for as long as it likes.
class SkinsManager : public SingletonBehaviour<SkinsManager> {
 public:
  enum class SkinChangeProcessType { Incremental = 0, Random = 1, Decremental = 2 };
  using SkinPtr = std::shared_ptr<Skin>;

  template <class V>
  void VisitFields(V& v) {
    v("skins", skinAssets);
    v("lerpTime", lerpTime);
    v("levelsPerSkin", levelsPerSkin);
    v("skinsTagManager", skinsTagManager);
  }

  void Construct(LevelManager* levelManager) { _levelManager = levelManager; }

  // ((level - 1) / levelsPerSkin) round the list; 0 with no skins or levelsPerSkin below 1.
  int GetSkinIndexForLevel(int level) const;
  // None with no skins.
  SkinPtr GetSkinForLevel(int level) const;

  // By index round the list (a negative one counts from the end); nothing with no skins.
  void ChangeSkin(int index);
  void ChangeSkin(const SkinPtr& skin);
  void ChangeSkin(const SkinPtr& skin, float lerpTime);
  void ChangeSkin(SkinChangeProcessType skinChangeProcessType);

  const std::vector<SkinPtr>& Skins() const { return skins; }
  // The list itself, for loading stored skins into it; changing it changes no skin.
  std::vector<SkinPtr>& EditSkins() { return skins; }
  // Stores the list, then selects its skin 0.
  void SetSkins(std::vector<SkinPtr> value);

  const SkinPtr& ActiveSkin() const { return activeSkin; }
  const SkinPtr& LerpingSkin() const { return lerpingSkin; }
  int SelectedSkinIndex() const { return selectedSkinIndex; }
  bool IsBlending() const { return skinLerpProcess.IsRunning(); }
  float LerpTime() const { return lerpTime; }
  int LevelsPerSkin() const { return levelsPerSkin; }
  void SetLevelsPerSkin(int value) { levelsPerSkin = value; }
  const SkinsTagManager* GetSkinsTagManager() const { return skinsTagManager; }

  // After every change of the active skin, with the new one.
  platform::Event<SkinPtr> OnActiveSkinChange;
  // At every step of a blend, with the blended skin.
  platform::Event<SkinPtr> OnLerpingSkinChange;

  void OnCreated() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;

 private:
  platform::Routine SkinLerp(SkinPtr previous, float duration);

  SkinPtr activeSkin;
  int selectedSkinIndex = 0;
  std::vector<Skin*> skinAssets;  // as the data names them; copied into `skins`
  std::vector<SkinPtr> skins;
  float lerpTime = 0.0f;
  SkinPtr lerpingSkin;
  platform::RoutineHandle skinLerpProcess;
  LevelManager* _levelManager = nullptr;
  int levelsPerSkin = 1;
  const SkinsTagManager* skinsTagManager = nullptr;
  platform::Subscription _levelFollower;
};

}  // namespace Rodizirezar::Core
