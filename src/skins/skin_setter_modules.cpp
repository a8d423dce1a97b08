/*
 * Writes the values of a skin into the target of each kind of module. The base's SetSkin calls
 * these overrides with the skin to show, once it has checked that the owner is active, and each
 * override looks up the values its tags name. A missing target or an unset tag is skipped, so the
 * target keeps what it already had. A module that follows blends runs its override at every step
 * of one.
 */
#include "skins/skin_setter_modules.h"

#include <algorithm>
#include <cmath>

namespace Rodizirezar::Core {

glm::u8vec4 ToColor32(const glm::vec4& color) {
  glm::u8vec4 out;
  for (int i = 0; i < 4; ++i) {
    // NaN is tested first because std::clamp would hand it through and std::lround has no defined
    // result for it. 0.5 gives 127.5, which std::lround rounds away from zero to 128.
    const float c = std::isnan(color[i]) ? 0.0f : std::clamp(color[i], 0.0f, 1.0f);
    out[i] = static_cast<std::uint8_t>(std::lround(c * 255.0f));
  }
  return out;
}

void SkinSetterModuleCamera::SetSkinInternal(const Skin& skin) {
  if (target && ValidateSet(backgroundColorType))
    target->backgroundColor = skin.GetColor(backgroundColorType);
}

void SkinSetterModuleGraphic::SetSkinInternal(const Skin& skin) {
  if (target && ValidateSet(colorType)) target->color = skin.GetColor(colorType);
}

void SkinSetterModuleLight::SetSkinInternal(const Skin& skin) {
  if (target && ValidateSet(colorType)) target->color = skin.GetColor(colorType);
}

void SkinSetterModuleParticleSystem::SetSkinInternal(const Skin& skin) {
  if (!target) return;
  // One start colour: every particle thrown from now on has it.
  if (ValidateSet(startColorType)) target->colors = {skin.GetColor(startColorType)};
  // The three tags are independent: with only the start colour set, both tints stay as they are.
  if (ValidateSet(gradientColorOverLifetimeType))
    target->colorOverLifetime = skin.GetGradient(gradientColorOverLifetimeType);
  if (ValidateSet(gradientColorBySpeedType))
    target->colorBySpeed = skin.GetGradient(gradientColorBySpeedType);
}

void SkinSetterModuleMaterial::SetSkinInternal(const Skin& skin) {
  if (!target) return;
  tags.Apply(skin, [this](const std::string& property, const glm::vec4& color) {
    target->SetColor(property, color);
  });
}

void SkinSetterModuleRenderer::SetSkinInternal(const Skin& skin) {
  if (!target) return;
  tags.Apply(skin, [this](const std::string& property, const glm::vec4& color) {
    target->SetColor(property, color);
  });
}

void SkinSetterModuleSpriteGradient::SetSkinInternal(const Skin& skin) {
  if (!target || !ValidateSet(gradientType)) return;
  const platform::Gradient& gradient = skin.GetGradient(gradientType);
  if (gradient.colorKeys.empty()) return;  // nothing to take the colours from
  // Key colours carry no alpha, so both ends are written opaque. With a single key, front and back
  // are the same and top and bottom match.
  target->SetColor(kTopColor, glm::vec4(gradient.colorKeys.front().color, 1.0f));
  target->SetColor(kBottomColor, glm::vec4(gradient.colorKeys.back().color, 1.0f));
}

void SkinSetterModuleSpriteRenderer::SetSkinInternal(const Skin& skin) {
  if (!target) return;
  if (ValidateSet(spriteType)) target->sprite = skin.GetSprite(spriteType);
  if (ValidateSet(colorType)) target->color = skin.GetColor(colorType);
}

void SkinSetterModuleUIText::SetSkinInternal(const Skin& skin) {
  if (target && ValidateSet(outlineColorType))
    target->outlineColor = ToColor32(skin.GetColor(outlineColorType));
}

void SkinSetterModuleTrailRenderer::SetSkinInternal(const Skin& skin) {
  if (target && ValidateSet(gradientType)) target->colorGradient = skin.GetGradient(gradientType);
}

}  // namespace Rodizirezar::Core
