#pragma once

#include <memory>
#include <string>

#include "shell/singleton_behaviour.h"
#include "skins/skin.h"

namespace Rodizirezar::Core {

// Keeps the skins manager's list in the preference store as JSON text, in two sets: the default
// set (a snapshot of the skins as shipped, taken once) and the custom set (the skins as edited at
// run time). On its first frame it takes the default snapshot if there is none and loads the
// custom set if there is one; place it before the skins manager so that the first skin shown is
// already a custom one.
class SkinsSerializeManager : public SingletonBehaviour<SkinsSerializeManager> {
 public:
  static constexpr const char* SKINS_PREFIX_KEY = "Skin";
  static constexpr const char* SKINS_COUNT_KEY = "SkinCount";
  static constexpr const char* DEFAULT_KEY = "Default";
  // A larger stored count is damage, not a set: loading it would make that many skins.
  static constexpr int kMaxStoredSkins = 1000;

  // Stores the manager's skins as the custom set.
  void SaveCurrentSkins();
  // Puts the default set's skin at the index in place of the manager's; refused with a warning
  // for an index outside the list.
  void ResetSkin(int index);
  // Puts the default set in place of the manager's list and marks the custom set absent.
  void ResetSkins();

  void OnFirstFrame() override;

  // The set's keys.
  static std::string GetSkinKey(int index, bool isDefault);
  static std::string GetSerializedSkinsCountKey(bool isDefault);

 private:
  void TryToLoadDefaultSkins() { TryToLoadSkins(true); }
  void TryToLoadCustomSkins() { TryToLoadSkins(false); }
  void TryToLoadSkins(bool isDefault);
  void TryToSerializeDefaultSkins();
  // A count of 0 or less: the set is absent.
  bool AreSkinsSet(bool isDefault) const { return GetSerializedSkinsCount(isDefault) > 0; }
  int GetSerializedSkinsCount(bool isDefault) const;
  void SetSerializedSkinsCount(int count, bool isDefault);

  void SerializeSkins(bool isDefault);
  void SaveSkin(int index, const Skin& skin, bool isDefault);
  // The set's skins in place of the manager's, a white one for each skin the count names that
  // is not stored; a count above kMaxStoredSkins is reported and changes nothing.
  void LoadSkins(bool isDefault);
  // The stored skin, white when it is not stored; none when its text is not a skin (reported).
  std::shared_ptr<Skin> LoadSkin(int index, bool isDefault);
};

}  // namespace Rodizirezar::Core
