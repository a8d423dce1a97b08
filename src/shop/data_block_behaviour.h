#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/data/required.h"
#include "platform/view/ui.h"
#include "shop/i_upgradable.h"

// One row of the shop panel: shows a shop entry's icon, name, price, level or check mark, the
// picture of what must be built first while the entry waits for it, and buys it with its
// button. A row without an entry shows a disabled button.
class DataBlockBehaviour : public platform::Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("_levelText", _levelText, platform::Required);
    v("_costText", _costText, platform::Required);
    v("_nameText", _nameText, platform::Required);
    v("_checkMarkImage", _checkMarkImage, platform::Required);
    v("_iconImage", _iconImage, platform::Required);
    v("_buyButton", _buyButton, platform::Required);
    v("_requirementImage", _requirementImage);
  }

  // Binds an entry (none unbinds) and shows it at once.
  void Init(IUpgradable* upgradable);
  void SetData();
  void UpdateData() { SetData(); }
  // False without an entry.
  bool CanUpgrade() const;
  // Buys the entry; the button lets it be pressed only while the entry could be bought at the
  // last refresh.
  void OnButtonClick();

  IUpgradable* Upgradable() const { return _upgradable; }
  platform::Button* BuyButton() const { return _buyButton; }
  platform::UIText* CostText() const { return _costText; }
  platform::UIText* NameText() const { return _nameText; }
  platform::UIText* LevelText() const { return _levelText; }
  platform::UIImage* CheckMarkImage() const { return _checkMarkImage; }
  platform::UIImage* RequirementImage() const { return _requirementImage; }
  // The parent of the level text, shown and hidden as a whole.
  platform::SceneObject* LevelBadge() const;

  void OnEnabled() override;
  void OnDisabled() override { _clicked.Reset(); }

 private:
  // Shows the picture of what must be built first; none hides it.
  void ShowRequirement(const std::string& picture);

  platform::UIText* _levelText = nullptr;
  platform::UIText* _costText = nullptr;
  platform::UIText* _nameText = nullptr;
  platform::UIImage* _checkMarkImage = nullptr;
  platform::UIImage* _iconImage = nullptr;
  platform::Button* _buyButton = nullptr;
  platform::UIImage* _requirementImage = nullptr;
  IUpgradable* _upgradable = nullptr;
  platform::Subscription _clicked;
};
