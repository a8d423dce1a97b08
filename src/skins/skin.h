#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/data/settings_asset.h"
#include "skins/skin_values.h"

namespace Rodizirezar::Core {

struct SkinsTagManager;

// A palette: colours, gradients and pictures by skin tag. Lookups never fail: a missing colour
// is transparent black, a missing gradient the shared default, a missing picture none (empty).
struct Skin : platform::SettingsAsset {
  std::vector<SkinColor> Colors;
  std::vector<SkinGradient> Gradients;
  std::vector<SkinSprite> Sprites;

  template <class V>
  void VisitFields(V& v) {
    v("Colors", Colors);
    v("Gradients", Gradients);
    v("Sprites", Sprites);
  }

  // The value of the first entry with the tag. Set… replaces it; without one nothing changes.
  glm::vec4 GetColor(const SkinTag& skinTag) const;
  void SetColor(const SkinTag& skinTag, const glm::vec4& color);
  const platform::Gradient& GetGradient(const SkinTag& skinTag) const;
  void SetGradient(const SkinTag& skinTag, const platform::Gradient& gradient);
  const std::string& GetSprite(const SkinTag& skinTag) const;
  void SetSprite(const SkinTag& skinTag, const std::string& sprite);
  // The values of every entry with the tag, in list order.
  std::vector<platform::Gradient> GetGradients(const SkinTag& skinTag) const;
  std::vector<std::string> GetSprites(const SkinTag& skinTag) const;

  // One entry per registered tag from index 1 on: white, the default gradient, no picture.
  void Initialize(const SkinsTagManager& skinsTagManager);
  // Brings the lists in line with the registry, keeping the values of tags still registered:
  // the registry's order, white / default / none for new tags, unregistered tags and second
  // entries of a tag dropped.
  void UpdateSkin(const SkinsTagManager& skinsTagManager);
  // What a skin gets when it is made or loaded: a skin without colours is brought in line with
  // the registry (its gradients and pictures kept). Nothing without a registry.
  void Prepare(const SkinsTagManager* skinsTagManager);

  // A new skin between two, paired by list position: colours blended per channel, gradients
  // sampled at six times and blended, no pictures. t is clamped to 0..1 (NaN reads as 0). The
  // blend has as many entries of a kind as both skins have, each with the left skin's tag.
  static std::shared_ptr<Skin> Lerp(const Skin& left, const Skin& right, float t);

  static const platform::Gradient s_defaultGradient;
};

}  // namespace Rodizirezar::Core
