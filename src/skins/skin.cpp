/*
 * Stores a skin's values in three lists of tagged entries and looks them up by linear search, the
 * first match winning. Initialize and UpdateSkin both rebuild the lists through Aligned, so their
 * order follows the tag registry. Lerp relies on that order: it pairs two skins by position and
 * never compares tags, so both should have been aligned to the same registry first.
 */
#include "skins/skin.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "skins/skins_tag_manager.h"

namespace Rodizirezar::Core {
namespace {

const glm::vec4 kWhite{1.0f};
// A lasting object, so that GetSprite can return a reference even when the tag is missing.
const std::string kNoSprite;

// The result points into the vector and is valid only until the list is rebuilt or resized.
template <class Entry>
const Entry* FindEntry(const std::vector<Entry>& entries, const SkinTag& tag) {
  for (const Entry& entry : entries)
    if (entry.SkinTag == tag) return &entry;
  return nullptr;
}

// Casting const away is allowed here because the vector passed in is itself mutable.
template <class Entry>
Entry* FindEntry(std::vector<Entry>& entries, const SkinTag& tag) {
  return const_cast<Entry*>(FindEntry(static_cast<const std::vector<Entry>&>(entries), tag));
}

// One entry per tag of the container from index 1 on: the first existing entry of that tag,
// kept whole, or a new one with the fresh value.
template <class Entry, class Value>
std::vector<Entry> Aligned(const std::vector<Entry>& existing, const SkinsTagsContainer& container,
                           const Value& fresh) {
  // With tags {t0, a, b, c} and existing entries {b, a, second a}, the result is {a, b, fresh c}:
  // t0 is skipped and the second a is never reached.
  const std::vector<SkinTag> tags = container.SkinTags();
  std::vector<Entry> out;
  out.reserve(tags.size());
  for (std::size_t i = 1; i < tags.size(); ++i) {
    if (const Entry* kept = FindEntry(existing, tags[i]))
      out.push_back(*kept);
    else
      out.emplace_back(tags[i], fresh);
  }
  return out;
}

// Runs from left at t 0 to right at t 1, alpha included.
glm::vec4 Mix(const glm::vec4& left, const glm::vec4& right, float t) {
  return left + (right - left) * t;
}

}  // namespace

const platform::Gradient Skin::s_defaultGradient = platform::Gradient::Default();

glm::vec4 Skin::GetColor(const SkinTag& skinTag) const {
  const SkinColor* entry = FindEntry(Colors, skinTag);
  return entry ? entry->Color : glm::vec4(0.0f);
}

void Skin::SetColor(const SkinTag& skinTag, const glm::vec4& color) {
  if (SkinColor* entry = FindEntry(Colors, skinTag)) *entry = SkinColor(skinTag, color);
}

const platform::Gradient& Skin::GetGradient(const SkinTag& skinTag) const {
  const SkinGradient* entry = FindEntry(Gradients, skinTag);
  // A gradient with no keys at all is as good as missing.
  if (!entry || (entry->Gradient.colorKeys.empty() && entry->Gradient.alphaKeys.empty()))
    return s_defaultGradient;
  // The reference leads into the Gradients list, so a caller that keeps the gradient past a
  // rebuild of the list needs a copy.
  return entry->Gradient;
}

void Skin::SetGradient(const SkinTag& skinTag, const platform::Gradient& gradient) {
  if (SkinGradient* entry = FindEntry(Gradients, skinTag)) *entry = SkinGradient(skinTag, gradient);
}

const std::string& Skin::GetSprite(const SkinTag& skinTag) const {
  const SkinSprite* entry = FindEntry(Sprites, skinTag);
  return entry ? entry->Sprite : kNoSprite;
}

void Skin::SetSprite(const SkinTag& skinTag, const std::string& sprite) {
  if (SkinSprite* entry = FindEntry(Sprites, skinTag)) *entry = SkinSprite(skinTag, sprite);
}

std::vector<platform::Gradient> Skin::GetGradients(const SkinTag& skinTag) const {
  std::vector<platform::Gradient> out;
  // Gradients without keys are returned as they are, without GetGradient's fallback.
  for (const SkinGradient& entry : Gradients)
    if (entry.SkinTag == skinTag) out.push_back(entry.Gradient);
  return out;
}

std::vector<std::string> Skin::GetSprites(const SkinTag& skinTag) const {
  std::vector<std::string> out;
  for (const SkinSprite& entry : Sprites)
    if (entry.SkinTag == skinTag) out.push_back(entry.Sprite);
  return out;
}

void Skin::Initialize(const SkinsTagManager& skinsTagManager) {
  // An empty list as the existing entries makes every entry fresh, so earlier values are
  // discarded.
  Colors = Aligned(std::vector<SkinColor>{}, skinsTagManager.ColorSkinTagsContainer(), kWhite);
  Gradients = Aligned(std::vector<SkinGradient>{}, skinsTagManager.GradientSkinTagsContainer(),
                      platform::Gradient::Default());
  Sprites = Aligned(std::vector<SkinSprite>{}, skinsTagManager.SpriteSkinTagsContainer(), kNoSprite);
}

void Skin::UpdateSkin(const SkinsTagManager& skinsTagManager) {
  // Aligned reads the old list and returns a separate one, so the assignment replaces Colors only
  // after the reading is done.
  Colors = Aligned(Colors, skinsTagManager.ColorSkinTagsContainer(), kWhite);
  Gradients = Aligned(Gradients, skinsTagManager.GradientSkinTagsContainer(),
                      platform::Gradient::Default());
  Sprites = Aligned(Sprites, skinsTagManager.SpriteSkinTagsContainer(), kNoSprite);
}

void Skin::Prepare(const SkinsTagManager* skinsTagManager) {
  // Colours alone decide: a skin that has some is left as it is, even if its gradients or pictures
  // are empty.
  if (skinsTagManager && Colors.empty()) UpdateSkin(*skinsTagManager);
}

std::shared_ptr<Skin> Skin::Lerp(const Skin& left, const Skin& right, float t) {
  // std::clamp would let NaN through, and it would then spread to every blended channel.
  t = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
  auto blend = std::make_shared<Skin>();

  // With five colours on the left and three on the right, the blend has three; the left's last two
  // are dropped.
  const std::size_t colors = std::min(left.Colors.size(), right.Colors.size());
  blend->Colors.reserve(colors);
  for (std::size_t i = 0; i < colors; ++i)
    blend->Colors.emplace_back(left.Colors[i].SkinTag,
                               Mix(left.Colors[i].Color, right.Colors[i].Color, t));

  // Six samples; none between 0 and 1/3.
  static constexpr std::array<float, 6> kTimes{0.0f, 2.0f / 6, 3.0f / 6, 4.0f / 6, 5.0f / 6, 1.0f};
  const std::size_t gradients = std::min(left.Gradients.size(), right.Gradients.size());
  blend->Gradients.reserve(gradients);
  for (std::size_t i = 0; i < gradients; ++i) {
    platform::Gradient mixed;
    // Alpha is 1 at both ends, so a blended gradient is opaque whatever the alpha of its sources.
    mixed.alphaKeys = {{1.0f, 0.0f}, {1.0f, 1.0f}};
    for (float time : kTimes) {
      // Both sides are sampled at the same time, so their keys need not match. At t 0.25, a
      // channel of 0.2 on the left and 0.6 on the right gives 0.3.
      const glm::vec4 color = Mix(left.Gradients[i].Gradient.Evaluate(time),
                                  right.Gradients[i].Gradient.Evaluate(time), t);
      mixed.colorKeys.push_back({glm::vec3(color), time});
    }
    blend->Gradients.emplace_back(left.Gradients[i].SkinTag, std::move(mixed));
  }

  const std::size_t sprites = std::min(left.Sprites.size(), right.Sprites.size());
  blend->Sprites.reserve(sprites);
  // Picture names can't be mixed, but the tagged slots are kept so that SetSprite can still fill
  // them.
  for (std::size_t i = 0; i < sprites; ++i) blend->Sprites.emplace_back(left.Sprites[i].SkinTag, kNoSprite);
  return blend;
}

}  // namespace Rodizirezar::Core
