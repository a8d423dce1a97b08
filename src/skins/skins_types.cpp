/*
 * Ties the skin classes to the names that data uses for them, assets through RegisterSettings and
 * scene components through RegisterComponent.
 */
#include "skins/skins_types.h"

#include "skins/skin.h"
#include "skins/skin_color_setter_fog_behaviour.h"
#include "skins/skin_setter.h"
#include "skins/skin_setter_group.h"
#include "skins/skins_manager.h"
#include "skins/skins_serialize_manager.h"
#include "skins/skins_tag_manager.h"

void RegisterSkinsTypes(platform::TypeRegistry& registry) {
  using namespace Rodizirezar::Core;

  // Data refers to the string, not to the class, so renaming a class must leave its string as it
  // is.
  registry.RegisterSettings<Skin>("Skin");
  registry.RegisterSettings<SkinsTagManager>("SkinsTagManager");

  registry.RegisterComponent<SkinsManager>("SkinsManager");
  registry.RegisterComponent<SkinsSerializeManager>("SkinsSerializeManager");
  registry.RegisterComponent<SkinSetter>("SkinSetter");
  registry.RegisterComponent<SkinSetterGroupGraphic>("SkinSetterGroupGraphic");
  registry.RegisterComponent<SkinColorSetterFogBehaviour>("SkinColorSetterFogBehaviour");
}
