#pragma once

#include <vector>

#include "platform/core/component.h"
#include "skins/skin_setter.h"

namespace Rodizirezar::Core {

// The skin setters of a part of the scene: every one on the group's object and below it,
// inactive ones included, found when the group is created.
class SkinSetterGroup : public platform::Component {
 public:
  void Initialize();
  const std::vector<SkinSetter*>& TargetsSkinSetters() const { return targetsSkinSetters; }

  void OnCreated() override { Initialize(); }

 protected:
  SkinSetterGroup() = default;
  std::vector<SkinSetter*> targetsSkinSetters;
};

// Switches all its graphics between two colour tags at once.
class SkinSetterGroupGraphic : public SkinSetterGroup {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("skinColorTypeOne", skinColorTypeOne);
    v("skinColorTypeTwo", skinColorTypeTwo);
  }
  // A graphic showing the second tag gets the first; any other gets the second. Stops at the
  // first setter whose object has no graphic.
  void Toggle();

  SkinTag skinColorTypeOne = SkinTag::NotSetColor;
  SkinTag skinColorTypeTwo = SkinTag::NotSetColor;
};

}  // namespace Rodizirezar::Core
