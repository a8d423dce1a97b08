#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "skins/skin_setter_modules.h"

namespace Rodizirezar::Core {

// Makes its object follow the skin: one module per kind of thing the object has to colour (a
// camera, an interface graphic or text, a light, a particle system, a renderer, a sprite, a
// trail), chosen when the
// setter is created, started on its first frame and stopped when it is destroyed. An object
// with none of them gets the material module, whose material data names.
class SkinSetter : public platform::Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("skinSetterModuleCamera", skinSetterModuleCamera);
    v("skinSetterModuleGraphic", skinSetterModuleGraphic);
    v("skinSetterModuleLight", skinSetterModuleLight);
    v("skinSetterModuleMaterial", skinSetterModuleMaterial);
    v("skinSetterModuleParticleSystem", skinSetterModuleParticleSystem);
    v("skinSetterModuleRenderer", skinSetterModuleRenderer);
    v("skinSetterModuleSpriteGradient", skinSetterModuleSpriteGradient);
    v("skinSetterModuleSpriteRenderer", skinSetterModuleSpriteRenderer);
    v("skinSetterModuleUIText", skinSetterModuleUIText);
    v("skinSetterModuleTrailRenderer", skinSetterModuleTrailRenderer);
    v("IsActive", isActive);
  }

  bool IsActive() const { return isActive; }
  void SetIsActive(bool value) { isActive = value; }

  // The modules in use, in order.
  const std::vector<SkinSetterModuleBase*>& Modules() const { return skinSetterModules; }

  template <class M>
  bool GetModule(M*& module) const {
    module = GetModule<M>();
    return module != nullptr;
  }
  // The first module in use of the type, or none.
  template <class M>
  M* GetModule() const {
    for (SkinSetterModuleBase* module : skinSetterModules)
      if (auto* found = dynamic_cast<M*>(module)) return found;
    return nullptr;
  }
  // The module of the type in use, or the setter's module of that type, initialised and put in
  // use (not started: it applies a skin when a tag is assigned).
  template <class M>
  M& AddModule() {
    if (M* existing = GetModule<M>()) return *existing;
    M& module = FieldOf<M>();
    module.Initialize(*this);
    skinSetterModules.push_back(&module);
    return module;
  }
  template <class M>
  M& GetModuleSafe() {
    return AddModule<M>();
  }
  template <class M>
  bool RemoveModule() {
    M* module = GetModule<M>();
    return module && RemoveModule(*module);
  }
  bool RemoveModule(SkinSetterModuleBase& module);

  // Every module in use, in order, while the setter is active.
  void SetSkin(const std::shared_ptr<Skin>& skin);

  // Chooses the modules from the components on the object.
  void Initialize();
  // Puts the material module in use, unless it is.
  void AddSkinSetterMaterial();

  void OnCreated() override { Initialize(); }
  void OnFirstFrame() override;
  void OnDestroyed() override;

 private:
  template <class M>
  M& FieldOf() {
    if constexpr (std::is_same_v<M, SkinSetterModuleCamera>) return skinSetterModuleCamera;
    else if constexpr (std::is_same_v<M, SkinSetterModuleGraphic>) return skinSetterModuleGraphic;
    else if constexpr (std::is_same_v<M, SkinSetterModuleLight>) return skinSetterModuleLight;
    else if constexpr (std::is_same_v<M, SkinSetterModuleMaterial>) return skinSetterModuleMaterial;
    else if constexpr (std::is_same_v<M, SkinSetterModuleParticleSystem>)
      return skinSetterModuleParticleSystem;
    else if constexpr (std::is_same_v<M, SkinSetterModuleRenderer>) return skinSetterModuleRenderer;
    else if constexpr (std::is_same_v<M, SkinSetterModuleSpriteGradient>)
      return skinSetterModuleSpriteGradient;
    else if constexpr (std::is_same_v<M, SkinSetterModuleSpriteRenderer>)
      return skinSetterModuleSpriteRenderer;
    else if constexpr (std::is_same_v<M, SkinSetterModuleUIText>) return skinSetterModuleUIText;
    else if constexpr (std::is_same_v<M, SkinSetterModuleTrailRenderer>)
      return skinSetterModuleTrailRenderer;
    else
      static_assert(sizeof(M) == 0, "a skin setter has no module of this type");
  }

  SkinSetterModuleCamera skinSetterModuleCamera;
  SkinSetterModuleGraphic skinSetterModuleGraphic;
  SkinSetterModuleLight skinSetterModuleLight;
  SkinSetterModuleMaterial skinSetterModuleMaterial;
  SkinSetterModuleParticleSystem skinSetterModuleParticleSystem;
  SkinSetterModuleRenderer skinSetterModuleRenderer;
  SkinSetterModuleSpriteGradient skinSetterModuleSpriteGradient;
  SkinSetterModuleSpriteRenderer skinSetterModuleSpriteRenderer;
  SkinSetterModuleUIText skinSetterModuleUIText;
  SkinSetterModuleTrailRenderer skinSetterModuleTrailRenderer;
  std::vector<SkinSetterModuleBase*> skinSetterModules;
  bool isActive = true;
};

}  // namespace Rodizirezar::Core
