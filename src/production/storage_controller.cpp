#include "production/storage_controller.h"

#include <algorithm>
#include <string>

#include "platform/core/preference_store.h"

std::string StorageController::Key() const {
  return _levelController->Key(Name(), _levelController->Keys().CapacityKey);
}

void StorageController::OnEnabled() {
  SetCurrentCapacity(Prefs().GetInt(Key(), 1));
  // A charge may have taken the content below 0; a new run starts from empty instead.
  if (_currentCapacity < 0) SetCurrentCapacity(0);
}

void StorageController::SetCurrentCapacity(int value) {
  _currentCapacity = value;
  Prefs().SetInt(Key(), value);
  Prefs().Save();
  // A storage that holds nothing shows an empty bar rather than a division by zero.
  _filledImage->SetFillAmount(
      _maxCapacity > 0 ? static_cast<float>(value) / static_cast<float>(_maxCapacity) : 0.0f);
  _capacityText->SetText(value == _maxCapacity
                             ? std::string("FULL")
                             : std::to_string(value) + "/" + std::to_string(_maxCapacity));
  if (!_isTutorial) OnCurrentCapacityChanged.Raise(value);
}

void StorageController::Load(int count) {
  SetCurrentCapacity(std::min(_currentCapacity + count, _maxCapacity));
  if (!_isTutorial) OnCurrentCapacityChanged.Raise(_currentCapacity);
}

void StorageController::EndTutorial() {
  _isTutorial = false;
  OnCurrentCapacityChanged.Raise(_currentCapacity);
}
