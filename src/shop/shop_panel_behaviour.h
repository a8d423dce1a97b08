#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/data/required.h"
#include "platform/motion/tween.h"
#include "platform/view/ui.h"
#include "production/i_shop_panel.h"
#include "shell/level_manager.h"
#include "shop/shop_block_behaviour.h"

class ResourceController;
class UIHubBehaviour;

// The shop overlay of the HUD: two tabs, helpers and upgrades, each a block of rows, with a badge
// on the hidden tab when something there can be bought now. While shown it takes the touches and
// hides the joystick. It closes by its close control, and by itself when the level ends; a pause
// keeps it.
class ShopPanelBehaviour : public platform::Component, public IShopPanel {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("_helpersButton", _helpersButton, platform::Required);
    v("_upgradesButton", _upgradesButton, platform::Required);
    v("_closeButton", _closeButton, platform::Required);
    v("_helpersNotification", _helpersNotification, platform::Required);
    v("_upgradesNotification", _upgradesNotification, platform::Required);
    v("_helpersShopBlockBehaviour", _helpersShopBlockBehaviour, platform::Required);
    v("_upgradesShopBlockBehaviour", _upgradesShopBlockBehaviour, platform::Required);
    v("_doFadeDuration", _doFadeDuration);
  }

  void Construct(UIHubBehaviour* uIHubBehaviour, ResourceController* resourceController,
                 Rodizirezar::Core::LevelManager* levelManager) {
    _uIHubBehaviour = uIHubBehaviour;
    _resourceController = resourceController;
    _levelManager = levelManager;
  }

  ShopBlockBehaviour* HelpersShop() const { return _helpersShopBlockBehaviour; }
  ShopBlockBehaviour* UpgradesShop() const { return _upgradesShopBlockBehaviour; }
  platform::Button* HelpersButton() const { return _helpersButton; }
  platform::Button* UpgradesButton() const { return _upgradesButton; }
  platform::Button* CloseButton() const { return _closeButton; }
  platform::UIImage* HelpersNotification() const { return _helpersNotification; }
  platform::UIImage* UpgradesNotification() const { return _upgradesNotification; }
  bool IsShown() const override { return _isShown; }

  // Shows the panel on the helpers tab and hides the joystick; pushes the shop-opened happening
  // unless it was shown already.
  void Open() override;
  // Hides the panel and gives the joystick back; the blocks keep their state.
  void Close();
  void HelpersButtonClick();
  void UpgradesButtonClick();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void Init();
  void OnLevelStateChanged(Rodizirezar::Core::LevelManager::LevelStateType state);
  // Refreshes every row and the badges.
  void OnCoinsCountChanged();
  void ShowJoystick(bool shown);
  static void ShowTab(platform::Button& shown, platform::Button& other);

  platform::Button* _helpersButton = nullptr;
  platform::Button* _upgradesButton = nullptr;
  platform::Button* _closeButton = nullptr;
  platform::UIImage* _helpersNotification = nullptr;
  platform::UIImage* _upgradesNotification = nullptr;
  ShopBlockBehaviour* _helpersShopBlockBehaviour = nullptr;
  ShopBlockBehaviour* _upgradesShopBlockBehaviour = nullptr;
  float _doFadeDuration = 0.25f;
  platform::CanvasGroup* _canvasGroup = nullptr;
  UIHubBehaviour* _uIHubBehaviour = nullptr;
  ResourceController* _resourceController = nullptr;
  Rodizirezar::Core::LevelManager* _levelManager = nullptr;
  platform::Tween _fade;
  bool _isShown = false;
  platform::Subscription _coinsChanged, _levelStateChanged, _helpersClicked, _upgradesClicked,
      _closeClicked;
};
