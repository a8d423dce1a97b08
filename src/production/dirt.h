#pragma once

#include <functional>

#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/data/required.h"
#include "platform/view/ui.h"
#include "production/mud_settings.h"

// What every thing that gets dirty holds and does alike: its dirt from 0 (clean) to 1, the
// routine that raises it over time, cleaning it step by step, the cleaning bar and the warning
// icon. Dirt is not saved.
//
// A dirtiable kind owns one as a member and forwards its editor fields to it, like a build site.
// It is not a component of its own: its routine runs on the owner and ends with it. How the dirt
// shows on the model differs by kind, so the owner is told the dust's opacity at every step.
class Dirt {
 public:
  // Dirt from this on shows the warning icon.
  static constexpr float kWarningDirt = 0.8f;
  // Below this a thing counts as clean and waits a while before it gets dirty again.
  static constexpr float kNearlyClean = 0.1f;

  // `applyDust` receives the dust's opacity at every rise and cleaning step.
  Dirt(platform::Component& owner, std::function<void(float opacity)> applyDust)
      : _owner(&owner), _applyDust(std::move(applyDust)) {}

  template <class V>
  void VisitBar(V& v) {
    v("_clearingFillImage", _clearingFillImage, platform::Required);
    v("_warningImage", _warningImage, platform::Required);
  }
  template <class V>
  void VisitSettings(V& v) {
    v("_mudSettings", _mudSettings, platform::Required);
  }

  float Value() const { return _currentDirtyValue; }
  // Sets the dirt at once, without showing it.
  void SetValue(float value) { _currentDirtyValue = value; }
  bool IsClean() const { return _currentDirtyValue <= 0.0f; }
  const MudSettings& Settings() const { return *_mudSettings; }

  // (Re)starts the rise from the present dirt.
  void Restart();
  // Ends the rise where it stands.
  void Stop();

  // Cleaning begins: the bar shows the dirt, the warning goes (unless `keepWarning`), the rise
  // stops, and the cleaning goes on from the present dirt.
  void StartClear(bool keepWarning);
  // One step of cleaning; false, changing nothing, when the thing is already clean.
  bool ClearStep();
  // Cleaning stops, clean or not: the bar goes and the dirt rises again from where it is.
  void EndClear();

  // Tells the owner how the present dirt shows.
  void ApplyDust();
  void ShowBar(bool shown);
  void ShowWarning(bool shown);

 private:
  platform::Routine Dirtying();
  void SetClearingFill(float value);

  platform::Component* _owner;
  std::function<void(float)> _applyDust;
  platform::UIImage* _clearingFillImage = nullptr;
  platform::UIImage* _warningImage = nullptr;
  MudSettings* _mudSettings = nullptr;
  platform::RoutineHandle _dirtying;
  float _currentDirtyValue = 0.0f;
  float _currentClearDuration = 0.0f;
};
