/*
 * Looks tags up by equality in an ordered list, front to back, so the earliest equal tag decides
 * every result.
 */
#include "skins/skins_tags_container.h"

#include <algorithm>

namespace Rodizirezar::Core {

void SkinsTagsContainer::Add(const SkinTag& skinTag, bool preventAdditionOfDuplicateTags) {
  if (preventAdditionOfDuplicateTags && Contains(skinTag)) return;
  skinTags.push_back(skinTag);
}

int SkinsTagsContainer::FindIndex(const SkinTag& skinTag) const {
  auto it = std::find(skinTags.begin(), skinTags.end(), skinTag);
  // The first tag also yields 0, so only Contains tells it from an absent one.
  return it == skinTags.end() ? 0 : static_cast<int>(it - skinTags.begin());
}

bool SkinsTagsContainer::Contains(const SkinTag& skinTag) const {
  return std::find(skinTags.begin(), skinTags.end(), skinTag) != skinTags.end();
}

bool SkinsTagsContainer::Remove(const SkinTag& skinTag) {
  auto it = std::find(skinTags.begin(), skinTags.end(), skinTag);
  if (it == skinTags.end()) return false;
  // Later tags move down one place, so indices taken earlier no longer fit.
  skinTags.erase(it);
  return true;
}

}  // namespace Rodizirezar::Core
