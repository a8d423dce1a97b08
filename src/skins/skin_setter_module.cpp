/*
 * Connects skin setter modules to the SkinsManager singleton, looking it up on each call and
 * answering with null or an empty subscription while there is none.
 */
#include "skins/skin_setter_module.h"

#include "skins/skin_setter.h"
#include "skins/skins_manager.h"

namespace Rodizirezar::Core {

platform::SceneObject& SkinSetterModuleBase::OwnerObject() const { return skinSetter->Object(); }

bool SkinSetterModuleBase::OwnerIsActive() const { return skinSetter && skinSetter->IsActive(); }

SkinsManager* SkinSetterModuleBase::Manager() { return SkinsManager::Instance(); }

std::shared_ptr<Skin> SkinSetterModuleBase::SkinForLevel(int level) {
  SkinsManager* manager = Manager();
  return manager ? manager->GetSkinForLevel(level) : nullptr;
}

std::shared_ptr<Skin> SkinSetterModuleBase::ActiveSkin() {
  SkinsManager* manager = Manager();
  return manager ? manager->ActiveSkin() : nullptr;
}

// The empty subscription given without a manager is not filled in later; another call is needed to
// follow a manager that appears afterwards.
platform::Subscription SkinSetterModuleBase::Follow(
    SkinChangeType type, std::function<void(std::shared_ptr<Skin>)> handler) {
  SkinsManager* manager = Manager();
  if (!manager) return {};
  // A reference, so the handler joins the manager's own event.
  auto& event =
      type == SkinChangeType::Lerp ? manager->OnLerpingSkinChange : manager->OnActiveSkinChange;
  return event.Subscribe(std::move(handler));
}

}  // namespace Rodizirezar::Core
