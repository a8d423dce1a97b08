#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "skins/skin.h"
#include "skins/skin_setter_module.h"

namespace Rodizirezar::Core {

// Colours the scene's fog from a gradient of the skin, which it switches on when created.
// ChangeSkin is called by its owner, or, with `followSkinsManager`, on every change of the skins
// manager's active skin (`skinChangeType` Normal) or every blend step (Lerp).
class SkinColorSetterFogBehaviour : public platform::Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("FogCT", FogCT);
    v("fogColorGradientRelativeHeight", fogColorGradientRelativeHeight);
    v("followSkinsManager", followSkinsManager);
    v("skinChangeType", skinChangeType);
  }

  SkinTag FogCT = SkinTag::NotSetGradient;
  float fogColorGradientRelativeHeight = 0.5f;
  bool followSkinsManager = false;
  SkinChangeType skinChangeType = SkinChangeType::Lerp;

  // The fog colour = the skin's fog gradient at 1 - the relative height; nothing for none.
  void ChangeSkin(const std::shared_ptr<Skin>& skin);

  void OnCreated() override;
  void OnFirstFrame() override;
  void OnDestroyed() override { _following.Reset(); }

 private:
  platform::Subscription _following;
};

}  // namespace Rodizirezar::Core
