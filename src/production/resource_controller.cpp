#include "production/resource_controller.h"

#include "platform/store/preference_store.h"
#include "production/ui_hub_behaviour.h"

void ResourceController::OnEnabled() {
  // Loading shows the balance at once and tells no listener.
  _coins = Prefs().GetInt(kCoinsKey, _defaultLevelCoins);
  _uIHub->SetCoins(_coins, false);
}

void ResourceController::SetCoins(int value) {
  _lastChange = static_cast<long long>(value) - _coins;
  _coins = value;
  Prefs().SetInt(kCoinsKey, value);
  Prefs().Save();
  OnCoinsCountChanged.Raise();
}
