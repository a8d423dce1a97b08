#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/data/required.h"
#include "platform/view/joystick.h"
#include "platform/view/ui.h"
#include "production/i_shop_panel.h"
#include "shell/level_manager.h"

class ResourceController;

// The HUD: shows the coin balance with a counting animation while the level plays, and hands
// out the joystick and the shop panel. Also supplies the counting routine of every build site's cost label.
class UIHubBehaviour : public platform::Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("_shopPanel", _shopPanel);
    v("_joystick", _joystick, platform::Required);
    v("_coinsTextField", _coinsTextField, platform::Required);
    v("_updateCoinsFieldDuration", _updateCoinsFieldDuration);
  }

  void Construct(ResourceController* resourceController,
                 Rodizirezar::Core::LevelManager* levelManager) {
    _resourceController = resourceController;
    _levelManager = levelManager;
  }

  platform::Joystick* Joystick() const { return _joystick; }
  // None in a hub without a shop.
  IShopPanel* ShopPanelBehaviour() const { return _shopPanel; }
  platform::UIText* CoinsTextField() const { return _coinsTextField; }
  int CurrentVisualCoinsValue() const { return _currentVisualCoinsValue; }

  // Shows a balance: counted over the field duration when smooth, else at once. A count in
  // progress stops first, so a new count starts from the number on screen.
  void SetCoins(int value, bool smooth);

  // Counts a text field from one number to another over a duration; owns no state.
  static platform::Routine ChangeTextField(int startValue, int endValue, float duration,
                                           platform::UIText* field);

  void OnEnabled() override;
  void OnDisabled() override { _coinsChanged.Reset(); }

 private:
  void OnCoinsCoundChanged();
  platform::Routine ChangeCoinsField(platform::UIText* field, int target, float duration);
  void Show(int value);

  IShopPanel* _shopPanel = nullptr;
  platform::Joystick* _joystick = nullptr;
  platform::UIText* _coinsTextField = nullptr;
  float _updateCoinsFieldDuration = 1.0f;
  Rodizirezar::Core::LevelManager* _levelManager = nullptr;
  ResourceController* _resourceController = nullptr;
  platform::RoutineHandle _updateCoinsTextField;
  int _currentVisualCoinsValue = 0;
  platform::Subscription _coinsChanged;
};
