#pragma once

#include <memory>
#include <type_traits>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/scene_object.h"
#include "shell/level_info.h"
#include "skins/skin.h"

namespace Rodizirezar::Core {

class SkinSetter;
class SkinsManager;

// What a module follows: every change of the active skin, or every step of a blend.
enum class SkinChangeType { Normal = 0, Lerp = 1 };

// One kind of target of a skin setter: it names the tags it uses and writes their values from a
// skin into its target.
class SkinSetterModuleBase {
 public:
  virtual ~SkinSetterModuleBase() = default;

  SkinSetter* GetSkinSetter() const { return skinSetter; }

  // Keeps the owner.
  virtual void Initialize(SkinSetter& owner) { skinSetter = &owner; }
  // Starts following the skins manager and applies its active skin.
  virtual void StartModule() = 0;
  // Stops following the skins manager.
  virtual void Dispose() = 0;
  // Whether a tag names a value: anything but NotSet.
  virtual bool ValidateSet(const SkinTag& skinTag) const = 0;
  virtual void SetSkin(const std::shared_ptr<Skin>& skin) { (void)skin; }

 protected:
  // The owner's object; REQUIRES: initialised.
  platform::SceneObject& OwnerObject() const;
  bool OwnerIsActive() const;
  static SkinsManager* Manager();
  // The skin a module under a level object shows: that level's, whatever is active.
  static std::shared_ptr<Skin> SkinForLevel(int level);
  static std::shared_ptr<Skin> ActiveSkin();
  // Follows the manager's active skin or its blends.
  static platform::Subscription Follow(SkinChangeType type,
                                       std::function<void(std::shared_ptr<Skin>)> handler);

  SkinSetter* skinSetter = nullptr;
};

template <class TTarget>
class SkinSetterModule : public SkinSetterModuleBase {
 public:
  SkinChangeType skinChangeType = SkinChangeType::Normal;

  TTarget* _Target() const { return target; }
  void SetTarget(TTarget* value) { target = value; }

  void Initialize(SkinSetter& owner) override {
    SkinSetterModuleBase::Initialize(owner);
    RetrieveTarget();
  }
  void StartModule() override {
    levelInfo = OwnerObject().template GetComponentInParent<LevelInfo>();
    _following = Follow(skinChangeType, [this](std::shared_ptr<Skin> skin) { SetSkin(skin); });
    SetSkin();
  }
  void Dispose() override { _following.Reset(); }
  bool ValidateSet(const SkinTag& skinTag) const override { return !(skinTag == SkinTag::NotSet); }

  void SetSkin(const std::shared_ptr<Skin>& skin) override {
    std::shared_ptr<Skin> shown = levelInfo ? SkinForLevel(levelInfo->Level()) : skin;
    if (shown && OwnerIsActive()) SetSkinInternal(*shown);
  }
  // Applies the manager's active skin, if there is one.
  void SetSkin() {
    if (auto active = ActiveSkin()) SetSkin(active);
  }

 protected:
  virtual void SetSkinInternal(const Skin& skin) { (void)skin; }
  virtual void RetrieveTarget() {
    if constexpr (std::is_base_of_v<platform::Component, TTarget>) {
      if (!target) target = OwnerObject().template GetComponent<TTarget>();
    }
  }
  // Stores a tag and applies the active skin at once.
  void Assign(SkinTag& field, const SkinTag& value) {
    field = value;
    SetSkin();
  }

  TTarget* target = nullptr;
  LevelInfo* levelInfo = nullptr;

 private:
  platform::Subscription _following;
};

}  // namespace Rodizirezar::Core
