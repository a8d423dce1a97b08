/*
 * Maps each skin action of a script onto a call to the skins manager or the skin store. The
 * manager is required for every action, even for saving and resetting, which then work through the
 * store alone. No frame is run here, and success means the call was made: apart from the colour
 * checks, results are not inspected.
 */
#include "app/headless/skin_command.h"

#include <algorithm>

#include "skins/skins_manager.h"
#include "skins/skins_serialize_manager.h"

using Rodizirezar::SkinTag;
using Rodizirezar::Core::SkinsManager;
using Rodizirezar::Core::SkinsSerializeManager;

platform::Status ApplySkinCommand(const script::Skin& command) {
  SkinsManager* manager = SkinsManager::Instance();
  if (!manager) return platform::Fail("there is no skins manager");
  using script::SkinAction;
  using Process = SkinsManager::SkinChangeProcessType;
  switch (command.action) {
    case SkinAction::Next:
      manager->ChangeSkin(Process::Incremental);
      return {};
    case SkinAction::Previous:
      manager->ChangeSkin(Process::Decremental);
      return {};
    case SkinAction::Random:
      manager->ChangeSkin(Process::Random);
      return {};
    case SkinAction::Color: {
      const auto& skins = manager->Skins();
      // A negative index turns into a huge unsigned one, so the single comparison below rejects it
      // as well as one past the end.
      const auto index = static_cast<std::size_t>(manager->SelectedSkinIndex());
      if (index >= skins.size()) return platform::Fail("there is no skin to colour");
      const auto& skin = skins[index];
      const SkinTag tag(command.tag, SkinTag::SkinTagType::Color);
      // Checked before anything is changed, so an unknown tag fails with the skin untouched.
      if (std::none_of(skin->Colors.begin(), skin->Colors.end(),
                       [&tag](const auto& entry) { return entry.SkinTag == tag; }))
        return platform::Fail("skin " + std::to_string(index) + " has no colour '" + command.tag +
                              "'");
      // The colour goes into the skin first; the ChangeSkin call after it then passes on the skin
      // with its new colour.
      skin->SetColor(tag, {command.color[0], command.color[1], command.color[2], command.color[3]});
      manager->ChangeSkin(skin, 0.0f);  // shown at once
      return {};
    }
    case SkinAction::Save:
    case SkinAction::Reset: {
      SkinsSerializeManager* store = SkinsSerializeManager::Instance();
      if (!store) return platform::Fail("there is no skin store (SkinsSerializeManager)");
      if (command.action == SkinAction::Save)
        store->SaveCurrentSkins();
      else
        store->ResetSkins();
      return {};
    }
  }
  // Reached only by a value outside the cases above, since each of them returns.
  return platform::Fail("unknown skin action");
}
