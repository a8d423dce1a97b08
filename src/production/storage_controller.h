#pragma once

#include <functional>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/transform.h"
#include "platform/data/required.h"
#include "platform/view/ui.h"
#include "shell/level_controller.h"

// The one energy store of a level. Carriers unload batteries into it; the charging stations
// take charges out of it. Its content is kept across runs.
class StorageController : public platform::Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("_heplersPoint", _heplersPoint, platform::Required);
    v("_batterysTargetPoint", _batterysTargetPoint, platform::Required);
    v("_maxCapacity", _maxCapacity);
    v("_filledImage", _filledImage, platform::Required);
    v("_capacityText", _capacityText, platform::Required);
  }

  void Costruct(LevelController* levelController) { _levelController = levelController; }

  int CurrentCapacity() const { return _currentCapacity; }
  // Stores, saves and shows the content, then announces it (not during the tutorial).
  void SetCurrentCapacity(int value);
  // Free room.
  int GetApplyedLoadCount() const { return _maxCapacity - _currentCapacity; }
  int MaxCapacity() const { return _maxCapacity; }
  platform::Transform* HeplersPoint() const { return _heplersPoint; }
  platform::Transform* TargetPoint() const { return _batterysTargetPoint; }

  // Adds batteries up to the maximum, and announces the content a second time; pushes the
  // unload happening when the content rose.
  void Load(int count);
  // The same for batteries still flying in: they count at once (for the stations and the
  // saved content), but the counter and the bar take each in as it lands, when its flight runs
  // what Landing() returns.
  void LoadInFlight(int count);
  std::function<void()> Landing();
  void StartTutorial() { _isTutorial = true; }
  void EndTutorial();

  platform::Event<int> OnCurrentCapacityChanged;

  void OnEnabled() override;

 private:
  std::string Key() const;
  // The counter and the bar: the content without what is still flying in.
  void Show();
  void BatteryLanded();

  platform::Transform* _heplersPoint = nullptr;
  platform::Transform* _batterysTargetPoint = nullptr;
  int _maxCapacity = 10;
  platform::UIImage* _filledImage = nullptr;
  platform::UIText* _capacityText = nullptr;
  LevelController* _levelController = nullptr;
  int _currentCapacity = 0;
  int _inFlight = 0;  // counted, not landed yet
  bool _isTutorial = false;
};
