/*
 * Shows and hides the shop panel, switches between its helpers and upgrades tabs, and keeps rows
 * and badges in step with the balance. Opening ends in the helpers tab's click handler, so an
 * opening and a press share one path: mark the tab buttons, fade one block in and the other out,
 * then refresh through OnCoinsCountChanged. The joystick is hidden on opening and brought back on
 * closing.
 */
#include "shop/shop_panel_behaviour.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/data/data_error.h"
#include "platform/view/joystick.h"
#include "production/resource_controller.h"
#include "production/ui_hub_behaviour.h"
#include "shop/canvas_fade.h"
#include "shop/shop_happenings.h"

using Rodizirezar::Core::LevelManager;

void ShopPanelBehaviour::OnEnabled() {
  Init();
  _coinsChanged =
      _resourceController->OnCoinsCountChanged.Subscribe([this] { OnCoinsCountChanged(); });
  _levelStateChanged =
      _levelManager->OnLevelStateChanged.Subscribe([this](LevelManager::LevelStateType state) {
        OnLevelStateChanged(state);
      });
  _helpersClicked = _helpersButton->OnClick.Subscribe([this] { HelpersButtonClick(); });
  _upgradesClicked = _upgradesButton->OnClick.Subscribe([this] { UpgradesButtonClick(); });
  _closeClicked = _closeButton->OnClick.Subscribe([this] { Close(); });
}

void ShopPanelBehaviour::OnDisabled() {
  _coinsChanged.Reset();
  _levelStateChanged.Reset();
  _helpersClicked.Reset();
  _upgradesClicked.Reset();
  _closeClicked.Reset();
}

// Hides the panel through its canvas group and leaves the object active, so the subscriptions made
// in OnEnabled keep working while nothing is seen. Other methods test the group for null and then
// skip only the fading and touch switches.
void ShopPanelBehaviour::Init() {
  _canvasGroup = platform::RequireOnObject<platform::CanvasGroup>(
      *this, "ShopPanelBehaviour._canvasGroup");
  if (!_canvasGroup) return;
  _canvasGroup->SetAlpha(0.0f);
  _canvasGroup->blocksRaycasts = false;
  _canvasGroup->interactable = false;
}

void ShopPanelBehaviour::OnLevelStateChanged(LevelManager::LevelStateType state) {
  // A hidden panel has to ignore state changes: otherwise a return to Playing would let the
  // invisible group take touches.
  if (!_isShown) return;
  const bool playing = state == LevelManager::LevelStateType::Playing;
  if (!playing && state != LevelManager::LevelStateType::Paused) {
    // A panel left open as the level ends would keep the joystick hidden into the next one.
    Close();
    return;
  }
  // A pause keeps the panel for the player, who still stands in the shop's zone; the pause
  // screen over it takes the touches meanwhile.
  if (_canvasGroup) {
    _canvasGroup->blocksRaycasts = playing;
    _canvasGroup->interactable = playing;
  }
}

void ShopPanelBehaviour::ShowJoystick(bool shown) {
  if (platform::Joystick* joystick = _uIHubBehaviour->Joystick())
    joystick->Object().SetActive(shown);
}

void ShopPanelBehaviour::Open() {
  ShowJoystick(false);
  // Tested before the flag is set, so opening a panel that is already shown goes back to the
  // helpers tab without pushing a second happening.
  if (!_isShown) Engine().Happenings().Push(kShopOpenedHappening, Object());
  _isShown = true;
  if (_canvasGroup) FadeCanvasGroup(*_canvasGroup, _fade, true, _doFadeDuration);
  HelpersButtonClick();
}

void ShopPanelBehaviour::Close() {
  ShowJoystick(true);
  _isShown = false;
  if (_canvasGroup) FadeCanvasGroup(*_canvasGroup, _fade, false, _doFadeDuration);
}

void ShopPanelBehaviour::ShowTab(platform::Button& shown, platform::Button& other) {
  // The shown tab takes no press (it would open what is open) and looks chosen.
  shown.interactable = false;
  shown.selected = true;
  other.interactable = true;
  other.selected = false;
}

void ShopPanelBehaviour::HelpersButtonClick() {
  ShowTab(*_helpersButton, *_upgradesButton);
  _helpersShopBlockBehaviour->Open(_doFadeDuration);
  _upgradesShopBlockBehaviour->Close(_doFadeDuration);
  // Comes after both blocks have switched, because the refresh picks the badges by which block
  // reports itself open.
  OnCoinsCountChanged();
}

void ShopPanelBehaviour::UpgradesButtonClick() {
  ShowTab(*_upgradesButton, *_helpersButton);
  _helpersShopBlockBehaviour->Close(_doFadeDuration);
  _upgradesShopBlockBehaviour->Open(_doFadeDuration);
  OnCoinsCountChanged();
}

// Redraws the rows of both tabs, the hidden one included, so a tab is current when it is switched
// to. A bought level shows up this way too: taking its price changes the balance, which leads
// here.
void ShopPanelBehaviour::OnCoinsCountChanged() {
  _helpersShopBlockBehaviour->UpdateData();
  _upgradesShopBlockBehaviour->UpdateData();
  const bool helpersOpen = _helpersShopBlockBehaviour->IsOpen();
  const bool upgradesOpen = _upgradesShopBlockBehaviour->IsOpen();
  // With both blocks open there is no hidden tab to mark, so the badges stay as they are. With
  // neither open the else branch runs, and only the helpers tab can get a badge.
  if (helpersOpen && upgradesOpen) return;
  // The badge marks the tab that is not shown.
  if (helpersOpen) {
    _helpersNotification->Object().SetActive(false);
    _upgradesNotification->Object().SetActive(_upgradesShopBlockBehaviour->HasUpgrades());
  } else {
    _helpersNotification->Object().SetActive(_helpersShopBlockBehaviour->HasUpgrades());
    _upgradesNotification->Object().SetActive(false);
  }
}
