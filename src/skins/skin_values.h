#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "platform/view/gradient.h"
#include "skins/skin_tag.h"

namespace Rodizirezar::Core {

// The entries of a skin: a tag and its value. A picture is named (empty: none), so that a
// stored skin finds it again after a restart.

struct SkinColor {
  SkinColor() = default;
  SkinColor(const ::Rodizirezar::SkinTag& tag, const glm::vec4& color) : SkinTag(tag), Color(color) {}
  void SetColor(const glm::vec4& color) { Color = color; }

  ::Rodizirezar::SkinTag SkinTag;
  glm::vec4 Color{0.0f};

  template <class V>
  void VisitFields(V& v) {
    v("SkinTag", SkinTag);
    v("Color", Color);
  }
};

struct SkinGradient {
  SkinGradient() = default;
  SkinGradient(const ::Rodizirezar::SkinTag& tag, platform::Gradient gradient)
      : SkinTag(tag), Gradient(std::move(gradient)) {}

  ::Rodizirezar::SkinTag SkinTag;
  platform::Gradient Gradient;

  template <class V>
  void VisitFields(V& v) {
    v("SkinTag", SkinTag);
    v("Gradient", Gradient);
  }
};

struct SkinSprite {
  SkinSprite() = default;
  SkinSprite(const ::Rodizirezar::SkinTag& tag, std::string sprite)
      : SkinTag(tag), Sprite(std::move(sprite)) {}

  ::Rodizirezar::SkinTag SkinTag;
  std::string Sprite;

  template <class V>
  void VisitFields(V& v) {
    v("SkinTag", SkinTag);
    v("Sprite", Sprite);
  }
};

}  // namespace Rodizirezar::Core
