/*
 * Binds a visual element to a skin tag in one call. Each shortcut picks the module type for its
 * kind of element and hands over the tag, while one shared template finds or adds the setter on
 * the element's object. No state is kept here: the binding lives in the setter's module.
 */
#pragma once

#include "platform/view/camera_background.h"
#include "platform/view/renderer.h"
#include "platform/view/sprite_renderer.h"
#include "platform/view/trail_renderer.h"
#include "platform/view/ui.h"
#include "skins/skin_setter.h"

namespace Rodizirezar::Assistance {

// One-line skin bindings: the element's object gets a skin setter when it has none, the setter
// the module of the element's kind, and the module the tag. The element then follows the skin.

namespace detail {
// Module cannot be deduced from the argument, so each shortcut names it, and the pairing of
// element and module is made there. The element serves only to reach its object, so its type must
// derive from platform::Component.
template <class Module>
Module& SkinModuleOf(platform::Component& element) {
  platform::SceneObject& object = element.Object();
  // Looking before adding lets several elements on one object, or repeated calls for one element,
  // share a single setter.
  auto* setter = object.GetComponent<Core::SkinSetter>();
  if (!setter) setter = object.AddComponent<Core::SkinSetter>();
  return setter->GetModuleSafe<Module>();
}
}  // namespace detail

struct SpriteRendererExtensions {
  static void SkinSetColorType(platform::SpriteRenderer& target, const SkinTag& tag) {
    detail::SkinModuleOf<Core::SkinSetterModuleSpriteRenderer>(target).SetColorType(tag);
  }
  // Uses the same module type as the colour shortcut, so both tags of a renderer are handled by
  // one kind of module.
  static void SkinSetSpriteType(platform::SpriteRenderer& target, const SkinTag& tag) {
    detail::SkinModuleOf<Core::SkinSetterModuleSpriteRenderer>(target).SetSpriteType(tag);
  }
};

struct TrailRendererExtensions {
  static void SkinSetGradientType(platform::TrailRenderer& target, const SkinTag& tag) {
    detail::SkinModuleOf<Core::SkinSetterModuleTrailRenderer>(target).SetGradientType(tag);
  }
};

struct CameraExtensions {
  static void SkinSetBackgroundColorType(platform::Camera& target, const SkinTag& tag) {
    detail::SkinModuleOf<Core::SkinSetterModuleCamera>(target).SetBackgroundColorType(tag);
  }
};

struct RendererExtensions {
  static void SkinSetBaseColorType(platform::Renderer& target, const SkinTag& tag) {
    detail::SkinModuleOf<Core::SkinSetterModuleRenderer>(target).SetBaseColorType(tag);
  }
  static void SkinSetEmissionColorType(platform::Renderer& target, const SkinTag& tag) {
    detail::SkinModuleOf<Core::SkinSetterModuleRenderer>(target).SetEmissionColorType(tag);
  }
};

struct GraphicExtensions {
  static void SkinSetColorType(platform::Graphic& target, const SkinTag& tag) {
    detail::SkinModuleOf<Core::SkinSetterModuleGraphic>(target).SetColorType(tag);
  }
};

// The outline has a module type of its own, apart from the one GraphicExtensions uses for a
// colour.
struct UITextExtensions {
  static void SkinSetOutlineColorType(platform::UIText& target, const SkinTag& tag) {
    detail::SkinModuleOf<Core::SkinSetterModuleUIText>(target).SetOutlineColorType(tag);
  }
};

}  // namespace Rodizirezar::Assistance
