/*
 * Holds the battery content and keeps save, display and listeners in step by sending changes
 * through SetCurrentCapacity. Flying batteries are counted and saved at once, while _inFlight
 * holds them back from the display until their landing callbacks run.
 */
#include "production/storage_controller.h"

#include <algorithm>
#include <string>

#include "platform/core/engine.h"
#include "platform/store/preference_store.h"
#include "production/production_happenings.h"

std::string StorageController::Key() const {
  return _levelController->Key(Name(), _levelController->Keys().CapacityKey);
}

void StorageController::OnEnabled() {
  // Reset before the content is set, since Show subtracts it. Landings left from before then find
  // 0 and change nothing.
  _inFlight = 0;
  SetCurrentCapacity(Prefs().GetInt(Key(), 1));
  // A charge may have taken the content below 0; a new run starts from empty instead.
  if (_currentCapacity < 0) SetCurrentCapacity(0);
}

void StorageController::SetCurrentCapacity(int value) {
  _currentCapacity = value;
  Prefs().SetInt(Key(), value);
  Prefs().Save();
  Show();
  if (!_isTutorial) OnCurrentCapacityChanged.Raise(value);
}

void StorageController::Show() {
  // Content 7 with 3 still flying shows 4/10 when the maximum is 10.
  const int shown = _currentCapacity - _inFlight;
  // A storage that holds nothing shows an empty bar rather than a division by zero.
  _filledImage->SetFillAmount(
      _maxCapacity > 0 ? static_cast<float>(shown) / static_cast<float>(_maxCapacity) : 0.0f);
  _capacityText->SetText(shown == _maxCapacity
                             ? std::string("FULL")
                             : std::to_string(shown) + "/" + std::to_string(_maxCapacity));
}

void StorageController::Load(int count) {
  const int before = _currentCapacity;
  SetCurrentCapacity(std::min(_currentCapacity + count, _maxCapacity));
  if (_currentCapacity > before) Engine().Happenings().Push(kUnloadHappening, Object());
  if (!_isTutorial) OnCurrentCapacityChanged.Raise(_currentCapacity);
}

void StorageController::LoadInFlight(int count) {
  const int before = _currentCapacity;
  // Only batteries that fit are held back: 5 sent to a store at 8 of 10 add 2. This precedes Load,
  // whose display update would otherwise show them as landed.
  _inFlight += std::max(0, std::min(before + count, _maxCapacity) - before);
  Load(count);
}

std::function<void()> StorageController::Landing() {
  return [alive = Lifetime(), this] {
    if (!alive.expired()) BatteryLanded();
  };
}

void StorageController::BatteryLanded() {
  // Batteries beyond the free room were never counted, so their landings may arrive with nothing
  // left to take off.
  if (_inFlight <= 0) return;
  --_inFlight;
  Show();
}

void StorageController::EndTutorial() {
  _isTutorial = false;
  // Listeners heard nothing during the tutorial, so they get the present content now.
  OnCurrentCapacityChanged.Raise(_currentCapacity);
}
