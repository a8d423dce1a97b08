#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/mathf.h"

class UIHubBehaviour;

// The coin balance, the game's one currency, kept under "Coins" across runs. Every change goes
// through SetCoins, which saves at once and tells the listeners.
class ResourceController : public platform::Component {
 public:
  static constexpr const char* kCoinsKey = "Coins";

  template <class V>
  void VisitFields(V& v) {
    v("_defaultLevelCoins", _defaultLevelCoins);
  }

  void Construct(UIHubBehaviour* uIHubBehaviour) { _uIHub = uIHubBehaviour; }

  int Coins() const { return _coins; }
  // Any value is taken: spenders check affordability first.
  void SetCoins(int value);
  // What the last SetCoins added to the balance (below 0 for a spending); 0 before the first.
  long long LastChange() const { return _lastChange; }
  void AddCoins() { AddCoins(100); }
  // Coins = Coins + amount (negative to spend), worked out in 64 bits: a balance that would pass
  // the limits of an int stops at the limit instead of wrapping round to the other sign.
  void AddCoins(std::int64_t amount) { SetCoins(platform::ClampToInt(_coins + amount)); }

  platform::Event<> OnCoinsCountChanged;

  void OnEnabled() override;

 private:
  int _defaultLevelCoins = 50;
  UIHubBehaviour* _uIHub = nullptr;
  int _coins = 0;
  long long _lastChange = 0;
};
