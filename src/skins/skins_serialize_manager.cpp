/*
 * Copies the skins manager's list to and from the preference store, one JSON text per skin plus a
 * count that says how many to read. Saving writes the texts, then the count, then saves the store;
 * loading reads the count first and rebuilds the list from it. Neither selects a skin, so the
 * active one stays until the manager changes it.
 */
#include "skins/skins_serialize_manager.h"

#include "platform/core/log.h"
#include "platform/data/reflection.h"
#include "platform/data/type_registry.h"
#include "platform/store/preference_store.h"
#include "skins/skins_manager.h"

namespace Rodizirezar::Core {

// Skin 3 is kept under "DefaultSkin 3" in the default set and "Skin 3" in the custom one, so the
// two sets do not overwrite each other.
std::string SkinsSerializeManager::GetSkinKey(int index, bool isDefault) {
  return std::string(isDefault ? DEFAULT_KEY : "") + SKINS_PREFIX_KEY + " " + std::to_string(index);
}

std::string SkinsSerializeManager::GetSerializedSkinsCountKey(bool isDefault) {
  return std::string(isDefault ? DEFAULT_KEY : "") + SKINS_COUNT_KEY;
}

void SkinsSerializeManager::OnFirstFrame() {
  if (Instance() != this) return;  // a duplicate, about to go
  // The snapshot must come first: loading the custom set replaces the manager's list, and the
  // snapshot would then store edited skins as the defaults.
  TryToSerializeDefaultSkins();
  TryToLoadCustomSkins();
}

void SkinsSerializeManager::SaveCurrentSkins() { SerializeSkins(false); }

void SkinsSerializeManager::ResetSkin(int index) {
  SkinsManager* manager = SkinsManager::Instance();
  if (!manager) return;
  auto& skins = manager->EditSkins();
  if (index < 0 || static_cast<std::size_t>(index) >= skins.size()) {
    platform::LogWarning("no skin " + std::to_string(index) + " to reset: the list has " +
                         std::to_string(skins.size()));
    return;
  }
  // Only the list entry changes: the stored custom set keeps its text until the next save, and a
  // default that cannot be read leaves the entry as it was.
  if (auto stored = LoadSkin(index, true)) skins[static_cast<std::size_t>(index)] = std::move(stored);
}

void SkinsSerializeManager::ResetSkins() {
  LoadSkins(true);
  // A zero count is enough to make the custom set absent: its texts stay in the store, but
  // TryToLoadSkins no longer reads them.
  SetSerializedSkinsCount(0, false);
  Prefs().Save();
}

void SkinsSerializeManager::TryToLoadSkins(bool isDefault) {
  if (AreSkinsSet(isDefault)) LoadSkins(isDefault);
}

void SkinsSerializeManager::TryToSerializeDefaultSkins() {
  if (!AreSkinsSet(true)) SerializeSkins(true);
}

int SkinsSerializeManager::GetSerializedSkinsCount(bool isDefault) const {
  return Prefs().GetInt(GetSerializedSkinsCountKey(isDefault), 0);
}

void SkinsSerializeManager::SetSerializedSkinsCount(int count, bool isDefault) {
  Prefs().SetInt(GetSerializedSkinsCountKey(isDefault), count);
}

void SkinsSerializeManager::SerializeSkins(bool isDefault) {
  SkinsManager* manager = SkinsManager::Instance();
  if (!manager) return;
  const auto& skins = manager->Skins();
  for (std::size_t i = 0; i < skins.size(); ++i)
    SaveSkin(static_cast<int>(i), *skins[i], isDefault);
  // Texts of an earlier, longer list stay in the store past the new count, where LoadSkins does
  // not look.
  SetSerializedSkinsCount(static_cast<int>(skins.size()), isDefault);
  Prefs().Save();
}

void SkinsSerializeManager::SaveSkin(int index, const Skin& skin, bool isDefault) {
  Prefs().SetString(GetSkinKey(index, isDefault), platform::ToJsonText(skin));
}

void SkinsSerializeManager::LoadSkins(bool isDefault) {
  SkinsManager* manager = SkinsManager::Instance();
  if (!manager) return;
  const int count = std::max(GetSerializedSkinsCount(isDefault), 0);
  if (count > kMaxStoredSkins) {
    platform::LogWarning("the stored skin count \"" + GetSerializedSkinsCountKey(isDefault) +
                         "\" is " + std::to_string(count) + ", more than the " +
                         std::to_string(kMaxStoredSkins) +
                         " a set can hold: the set is not loaded and the skins stay as they are");
    return;
  }
  auto& skins = manager->EditSkins();
  skins.clear();
  platform::LogInfo("Trying to load " + std::to_string(count) + " skins");
  int missing = 0;
  std::string firstMissing;
  for (int i = 0; i < count; ++i) {
    if (const std::string key = GetSkinKey(i, isDefault); !Prefs().HasKey(key)) {
      if (missing == 0) firstMissing = key;
      ++missing;
    }
    // A skin with unreadable text is left out and the ones after it move up: with 3 stored and
    // number 1 unreadable, stored skin 2 lands at index 1.
    if (auto skin = LoadSkin(i, isDefault)) skins.push_back(std::move(skin));
  }
  if (missing > 0)
    platform::LogWarning(std::to_string(missing) + " of the " + std::to_string(count) +
                         " stored skins are missing (the first \"" + firstMissing +
                         "\"): they are white");
}

std::shared_ptr<Skin> SkinsSerializeManager::LoadSkin(int index, bool isDefault) {
  const std::string key = GetSkinKey(index, isDefault);
  const std::string text = Prefs().GetString(key, "");
  auto skin = std::make_shared<Skin>();
  skin->assetName = std::string(SKINS_PREFIX_KEY) + " " + std::to_string(index);
  if (!text.empty()) {
    try {
      static const platform::TypeRegistry kNoReferences;
      platform::FromJsonText(text, *skin, kNoReferences, "the stored skin \"" + key + "\"");
    } catch (const platform::DataError& error) {
      platform::LogWarning(std::string(error.what()) + "; the skin is skipped");
      return nullptr;
    }
  }
  SkinsManager* manager = SkinsManager::Instance();
  // Runs after the fields are read, and also for a skin that was not stored, which skips the
  // parsing but is prepared like the others.
  skin->Prepare(manager ? manager->GetSkinsTagManager() : nullptr);
  return skin;
}

}  // namespace Rodizirezar::Core
