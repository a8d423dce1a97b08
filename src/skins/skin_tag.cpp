/*
 * Builds tags, hashes their names into ids and spaces the names out for display; the predefined
 * tags at the end go through the same constructor.
 */
#include "skins/skin_tag.h"

namespace Rodizirezar {

// The id is hashed from the member because the parameter has already been moved from; this relies
// on name being declared before id.
SkinTag::SkinTag(std::string name, SkinTagType skinTagType)
    : name(std::move(name)), id(HashName(this->name)), skinTagType(skinTagType) {}

std::string SkinTag::ToString() const {
  std::string shown;
  shown.reserve(name.size() + 4);
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    // Each capital counts, so "UIText" shows as "U I Text".
    if (i > 0 && c >= 'A' && c <= 'Z' && name[i - 1] != ' ') shown += ' ';
    shown += c;
  }
  return shown;
}

std::int32_t SkinTag::HashName(const std::string& name) {
  std::uint32_t hash = 2166136261u;
  // Unsigned bytes keep the ids of non-ASCII names the same whether or not char is signed.
  for (unsigned char c : name) {
    hash ^= c;
    hash *= 16777619u;
  }
  return static_cast<std::int32_t>(hash);
}

// All four share one name and so one id: == treats them as equal, and the type alone tells them
// apart.
const SkinTag SkinTag::NotSet(NOT_SET_SKIN_TAG_NAME, SkinTagType::Undefined);
const SkinTag SkinTag::NotSetColor(NOT_SET_SKIN_TAG_NAME, SkinTagType::Color);
const SkinTag SkinTag::NotSetGradient(NOT_SET_SKIN_TAG_NAME, SkinTagType::Gradient);
const SkinTag SkinTag::NotSetSprite(NOT_SET_SKIN_TAG_NAME, SkinTagType::Sprite);
const SkinTag SkinTag::Button("Button", SkinTagType::Undefined);
const SkinTag SkinTag::ButtonText("ButtonText", SkinTagType::Undefined);
const SkinTag SkinTag::SliderBackground("SliderBackground", SkinTagType::Undefined);
const SkinTag SkinTag::SliderFill("SliderFill", SkinTagType::Undefined);
const SkinTag SkinTag::Text("Text", SkinTagType::Undefined);
const SkinTag SkinTag::SliderRace("SliderRace", SkinTagType::Undefined);
const SkinTag SkinTag::GradientBackground("GradientBackground", SkinTagType::Undefined);

}  // namespace Rodizirezar
