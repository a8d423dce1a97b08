#pragma once

#include "platform/data/settings_asset.h"
#include "skins/skins_tags_container.h"

namespace Rodizirezar::Core {

// The registry of skin tags, authored as data: every tag, and the colour, gradient and picture
// tags in the order every skin lists its entries.
struct SkinsTagManager : platform::SettingsAsset {
  const SkinsTagsContainer& AllSkinTagsContainer() const { return allSkinTagsContainer; }
  const SkinsTagsContainer& ColorSkinTagsContainer() const { return colorSkinTagsContainer; }
  const SkinsTagsContainer& GradientSkinTagsContainer() const { return gradientSkinTagsContainer; }
  const SkinsTagsContainer& SpriteSkinTagsContainer() const { return spriteSkinTagsContainer; }

  SkinsTagsContainer allSkinTagsContainer;
  SkinsTagsContainer colorSkinTagsContainer;
  SkinsTagsContainer gradientSkinTagsContainer;
  SkinsTagsContainer spriteSkinTagsContainer;

  template <class V>
  void VisitFields(V& v) {
    v("allSkinTagsContainer", allSkinTagsContainer);
    v("colorSkinTagsContainer", colorSkinTagsContainer);
    v("gradientSkinTagsContainer", gradientSkinTagsContainer);
    v("spriteSkinTagsContainer", spriteSkinTagsContainer);
  }
};

}  // namespace Rodizirezar::Core
