/*
 * Gathers the skin setters below an object and flips their graphics between two colour tags.
 */
#include "skins/skin_setter_group.h"

#include "platform/core/scene_object.h"

namespace Rodizirezar::Core {

void SkinSetterGroup::Initialize() {
  targetsSkinSetters = Object().GetComponentsInChildren<SkinSetter>(true);
}

void SkinSetterGroupGraphic::Toggle() {
  for (SkinSetter* setter : targetsSkinSetters) {
    auto& module = setter->GetModuleSafe<SkinSetterModuleGraphic>();
    if (!module._Target()) return;
    // Each graphic is judged by its own tag, so a mixed group swaps tags and stays mixed.
    module.SetColorType(module.ColorType() == skinColorTypeTwo ? skinColorTypeOne
                                                               : skinColorTypeTwo);
  }
}

}  // namespace Rodizirezar::Core
