/*
 * Declares, for each kind of target, a module that pairs tags with the properties they fill. A
 * target named in data has to be in place before Initialize, which looks one up only while it is
 * null; StartModule then applies the active skin and follows later changes. Each skin reaches
 * SetSkinInternal through the base's SetSkin, which swaps in the level's own skin under a level
 * object and drops the call while the owner is inactive. The tag setters go through Assign, which
 * takes the same path with the active skin.
 */
#pragma once

#include <string>

#include "platform/view/camera_background.h"
#include "platform/view/light.h"
#include "platform/view/material.h"
#include "platform/view/particle_system.h"
#include "platform/view/renderer.h"
#include "platform/view/sprite_renderer.h"
#include "platform/view/trail_renderer.h"
#include "platform/view/ui.h"
#include "skins/skin_setter_module.h"

namespace Rodizirezar::Core {

// The modules of a skin setter, one per kind of target. Each tag starts unset and is skipped
// while unset; assigning a tag applies the active skin at once.

class SkinSetterModuleCamera : public SkinSetterModule<platform::Camera> {
 public:
  // The strings are the names under which a visitor knows the fields, so renaming one cuts the
  // field off from data that uses the old name. The visitor gets the fields themselves, not the
  // setters, so a tag it writes reaches the target only at the next SetSkin.
  template <class V>
  void VisitFields(V& v) {
    v("skinChangeType", skinChangeType);
    v("target", target);
    v("backgroundColorType", backgroundColorType);
  }
  const SkinTag& BackgroundColorType() const { return backgroundColorType; }
  // Assign stores the tag even when no skin can be applied, for want of an active skin or an
  // active owner; the tag then takes effect at the next SetSkin that goes through. A not-set tag
  // leaves the camera with the background it last had.
  void SetBackgroundColorType(const SkinTag& tag) { Assign(backgroundColorType, tag); }

 protected:
  void SetSkinInternal(const Skin& skin) override;

 private:
  SkinTag backgroundColorType = SkinTag::NotSetColor;
};

class SkinSetterModuleGraphic : public SkinSetterModule<platform::Graphic> {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("skinChangeType", skinChangeType);
    v("target", target);
    v("colorType", colorType);
  }
  const SkinTag& ColorType() const { return colorType; }
  // Outside a level object, this shows the active skin's colour at once, even in the middle of a
  // blend; a module following Lerp gets the blended colour back at the next step.
  void SetColorType(const SkinTag& tag) { Assign(colorType, tag); }

 protected:
  void SetSkinInternal(const Skin& skin) override;

 private:
  SkinTag colorType = SkinTag::NotSetColor;
};

class SkinSetterModuleLight : public SkinSetterModule<platform::Light> {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("skinChangeType", skinChangeType);
    v("target", target);
    v("colorType", colorType);
  }
  const SkinTag& ColorType() const { return colorType; }
  void SetColorType(const SkinTag& tag) { Assign(colorType, tag); }

 protected:
  void SetSkinInternal(const Skin& skin) override;

 private:
  SkinTag colorType = SkinTag::NotSetColor;
};

// A particle system's start colour and its tints over life and by speed.
class SkinSetterModuleParticleSystem : public SkinSetterModule<platform::ParticleSystem> {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("skinChangeType", skinChangeType);
    v("target", target);
    v("startColorType", startColorType);
    v("gradientColorOverLifetimeType", gradientColorOverLifetimeType);
    v("gradientColorBySpeedType", gradientColorBySpeedType);
  }
  const SkinTag& StartColorType() const { return startColorType; }
  void SetStartColorType(const SkinTag& tag) { Assign(startColorType, tag); }
  const SkinTag& GradientColorOverLifetimeType() const { return gradientColorOverLifetimeType; }
  // Assign applies all the module's set tags again, not just this one, so a start colour changed
  // elsewhere is overwritten as well.
  void SetGradientColorOverLifetimeType(const SkinTag& tag) {
    Assign(gradientColorOverLifetimeType, tag);
  }
  const SkinTag& GradientColorBySpeedType() const { return gradientColorBySpeedType; }
  void SetGradientColorBySpeedType(const SkinTag& tag) { Assign(gradientColorBySpeedType, tag); }

 protected:
  void SetSkinInternal(const Skin& skin) override;

 private:
  SkinTag startColorType = SkinTag::NotSetColor;
  // The not-set tags differ in type but share one name and so one id, which is why ValidateSet can
  // compare all three fields with NotSet.
  SkinTag gradientColorOverLifetimeType = SkinTag::NotSetGradient;
  SkinTag gradientColorBySpeedType = SkinTag::NotSetGradient;
};

// Base and emission colour properties, by name, of a renderer's own material copy.
struct MaterialColorTags {
  SkinTag baseColorType = SkinTag::NotSetColor;
  SkinTag emissionColorType = SkinTag::NotSetColor;
  // Property names as handed to SetColor; data may replace them for a shader that uses others.
  std::string baseColorReferenceTag = "_BaseColor";
  std::string emissionColorReferenceTag = "_EmissionColor";
  int baseColorId = 0, emissionColorId = 0;  // the names' hashes, taken at every application

  // The ids are left out because Apply derives them from the names.
  template <class V>
  void VisitFields(V& v) {
    v("baseColorType", baseColorType);
    v("emissionColorType", emissionColorType);
    v("baseColorReferenceTag", baseColorReferenceTag);
    v("emissionColorReferenceTag", emissionColorReferenceTag);
  }
  // Calls set(property name, colour) for each tag that is set.
  template <class Set>
  void Apply(const Skin& skin, Set set) {
    baseColorId = SkinTag::HashName(baseColorReferenceTag);
    emissionColorId = SkinTag::HashName(emissionColorReferenceTag);
    // Compares by id, so NotSetColor is caught as well; a skipped property is not handed to set
    // and keeps its value in the target.
    if (!(baseColorType == SkinTag::NotSet))
      set(baseColorReferenceTag, skin.GetColor(baseColorType));
    if (!(emissionColorType == SkinTag::NotSet))
      set(emissionColorReferenceTag, skin.GetColor(emissionColorType));
  }
};

// Colours a material shared by every renderer that uses it; the target is named in data.
class SkinSetterModuleMaterial : public SkinSetterModule<platform::Material> {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("skinChangeType", skinChangeType);
    v("target", target);
    // Called directly rather than under a name of its own, so the tag fields sit beside target in
    // the data.
    tags.VisitFields(v);
  }
  const SkinTag& BaseColorType() const { return tags.baseColorType; }
  void SetBaseColorType(const SkinTag& tag) { Assign(tags.baseColorType, tag); }
  const SkinTag& EmissionColorType() const { return tags.emissionColorType; }
  void SetEmissionColorType(const SkinTag& tag) { Assign(tags.emissionColorType, tag); }

 protected:
  void SetSkinInternal(const Skin& skin) override;

 private:
  MaterialColorTags tags;
};

// The same tags as in the material module, handed to a renderer's SetColor instead of a
// material's, so both kinds take their data in the same layout.
class SkinSetterModuleRenderer : public SkinSetterModule<platform::Renderer> {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("skinChangeType", skinChangeType);
    v("target", target);
    tags.VisitFields(v);
  }
  const SkinTag& BaseColorType() const { return tags.baseColorType; }
  void SetBaseColorType(const SkinTag& tag) { Assign(tags.baseColorType, tag); }
  const SkinTag& EmissionColorType() const { return tags.emissionColorType; }
  void SetEmissionColorType(const SkinTag& tag) { Assign(tags.emissionColorType, tag); }

 protected:
  void SetSkinInternal(const Skin& skin) override;

 private:
  MaterialColorTags tags;
};

// A sprite drawn with the gradient shader: its top and bottom colours from a gradient's first
// and last colour keys.
class SkinSetterModuleSpriteGradient : public SkinSetterModule<platform::SpriteRenderer> {
 public:
  static constexpr const char* kShader = "Shader Graphs/Gradient";
  static constexpr const char* kTopColor = "_TopColor";
  static constexpr const char* kBottomColor = "_BottomColor";

  template <class V>
  void VisitFields(V& v) {
    v("skinChangeType", skinChangeType);
    v("target", target);
    v("gradientType", gradientType);
  }
  const SkinTag& GradientType() const { return gradientType; }
  // A gradient with red, green and blue keys, in that order, gives a red top and a blue bottom;
  // the middle key has no effect.
  void SetGradientType(const SkinTag& tag) { Assign(gradientType, tag); }

 protected:
  void SetSkinInternal(const Skin& skin) override;

 private:
  SkinTag gradientType = SkinTag::NotSetGradient;
  int topColorId = SkinTag::HashName(kTopColor), bottomColorId = SkinTag::HashName(kBottomColor);
};

// Takes up to two values from the skin, picture and tint, each with its own tag, so a sprite can
// be recoloured while keeping its picture.
class SkinSetterModuleSpriteRenderer : public SkinSetterModule<platform::SpriteRenderer> {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("skinChangeType", skinChangeType);
    v("target", target);
    v("spriteType", spriteType);
    v("colorType", colorType);
  }
  const SkinTag& SpriteType() const { return spriteType; }
  void SetSpriteType(const SkinTag& tag) { Assign(spriteType, tag); }
  const SkinTag& ColorType() const { return colorType; }
  void SetColorType(const SkinTag& tag) { Assign(colorType, tag); }

 protected:
  void SetSkinInternal(const Skin& skin) override;

 private:
  SkinTag spriteType = SkinTag::NotSetSprite;
  SkinTag colorType = SkinTag::NotSetColor;
};

// Colours only the outline. The colour passes through ToColor32 because the text takes it in 8
// bits a channel, so blend steps much smaller than 1/255 may not show.
class SkinSetterModuleUIText : public SkinSetterModule<platform::UIText> {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("skinChangeType", skinChangeType);
    v("target", target);
    v("outlineColorType", outlineColorType);
  }
  const SkinTag& OutlineColorType() const { return outlineColorType; }
  void SetOutlineColorType(const SkinTag& tag) { Assign(outlineColorType, tag); }

 protected:
  void SetSkinInternal(const Skin& skin) override;

 private:
  SkinTag outlineColorType = SkinTag::NotSetColor;
};

// Takes the whole gradient, unlike the sprite gradient module, so the colour keys between the ends
// reach the trail too.
class SkinSetterModuleTrailRenderer : public SkinSetterModule<platform::TrailRenderer> {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("skinChangeType", skinChangeType);
    v("target", target);
    v("gradientType", gradientType);
  }
  const SkinTag& GradientType() const { return gradientType; }
  void SetGradientType(const SkinTag& tag) { Assign(gradientType, tag); }

 protected:
  void SetSkinInternal(const Skin& skin) override;

 private:
  SkinTag gradientType = SkinTag::NotSetGradient;
};

// A colour as 8 bits a channel: each channel clamped to 0..1 (NaN as 0), then rounded.
glm::u8vec4 ToColor32(const glm::vec4& color);

}  // namespace Rodizirezar::Core
