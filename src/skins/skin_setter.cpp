/*
 * Picks skin modules to suit the components on its object and passes skins on to them. The modules
 * are members of the setter, and skinSetterModules only points at those in use, so removing one
 * destroys nothing. Initialize fills the list, the first frame starts its modules, SetSkin feeds
 * them and OnDestroyed disposes of them.
 */
#include "skins/skin_setter.h"

#include <algorithm>

#include "platform/core/scene_object.h"

namespace Rodizirezar::Core {

bool SkinSetter::RemoveModule(SkinSetterModuleBase& module) {
  auto it = std::find(skinSetterModules.begin(), skinSetterModules.end(), &module);
  if (it == skinSetterModules.end()) return false;
  skinSetterModules.erase(it);
  return true;
}

void SkinSetter::SetSkin(const std::shared_ptr<Skin>& skin) {
  // A skin that arrives while the setter is inactive is not remembered, so reactivating doesn't
  // apply it.
  if (!isActive) return;
  // Walks the live list, so a module must not add or remove modules from its own SetSkin.
  for (SkinSetterModuleBase* module : skinSetterModules) module->SetSkin(skin);
}

void SkinSetter::Initialize() {
  skinSetterModules.clear();
  platform::SceneObject& object = Object();
  const auto* sprite = object.GetComponent<platform::SpriteRenderer>();
  if (object.GetComponent<platform::Camera>()) AddModule<SkinSetterModuleCamera>();
  if (object.GetComponent<platform::Graphic>()) AddModule<SkinSetterModuleGraphic>();
  if (object.GetComponent<platform::Light>()) AddModule<SkinSetterModuleLight>();
  if (object.GetComponent<platform::ParticleSystem>()) AddModule<SkinSetterModuleParticleSystem>();
  // Sprites are left to the two sprite modules below.
  if (object.GetComponent<platform::Renderer>() && !sprite) AddModule<SkinSetterModuleRenderer>();
  // A sprite with this shader gets both sprite modules, the gradient one first.
  if (sprite && sprite->sharedMaterial &&
      sprite->sharedMaterial->shader == SkinSetterModuleSpriteGradient::kShader)
    AddModule<SkinSetterModuleSpriteGradient>();
  if (sprite) AddModule<SkinSetterModuleSpriteRenderer>();
  if (object.GetComponent<platform::UIText>()) AddModule<SkinSetterModuleUIText>();
  if (object.GetComponent<platform::TrailRenderer>()) AddModule<SkinSetterModuleTrailRenderer>();
  // Has to come last, since it applies only when no check above added a module.
  if (skinSetterModules.empty()) AddSkinSetterMaterial();
}

void SkinSetter::AddSkinSetterMaterial() { AddModule<SkinSetterModuleMaterial>(); }

void SkinSetter::OnFirstFrame() {
  // A copy: a module may be added or removed while the others start.
  const auto modules = skinSetterModules;
  for (SkinSetterModuleBase* module : modules) module->StartModule();
}

void SkinSetter::OnDestroyed() {
  for (SkinSetterModuleBase* module : skinSetterModules) module->Dispose();
}

}  // namespace Rodizirezar::Core
