#pragma once

#include <vector>

#include "skins/skin_tag.h"

namespace Rodizirezar::Core {

// An ordered list of skin tags. In the registry's typed containers index 0 is a placeholder
// that no skin has an entry for.
class SkinsTagsContainer {
 public:
  static constexpr int DEFAULT_SKIN_TAGS_CAPACITY = 32;

  SkinsTagsContainer() { skinTags.reserve(DEFAULT_SKIN_TAGS_CAPACITY); }

  std::vector<SkinTag> SkinTags() const { return skinTags; }

  // Appends the tag, unless asked to keep duplicates out and an equal one is there.
  void Add(const SkinTag& skinTag, bool preventAdditionOfDuplicateTags);
  // The index of the first equal tag; 0 (the placeholder's) when there is none.
  int FindIndex(const SkinTag& skinTag) const;
  bool Contains(const SkinTag& skinTag) const;
  bool Remove(const SkinTag& skinTag);
  void Clear() { skinTags.clear(); }

  template <class V>
  void VisitFields(V& v) {
    v("skinTags", skinTags);
  }

 private:
  std::vector<SkinTag> skinTags;
};

}  // namespace Rodizirezar::Core
