#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/data/required.h"
#include "shell/level_manager.h"
#include "shell/preference_keys.h"

// One per level scene: starts play shortly after the scene opens, and lends its object's name
// and its key suffixes to every per-object key of saved progress in the level.
class LevelController : public platform::Component {
 public:
  static constexpr double kStartDelay = 0.5;

  template <class V>
  void VisitFields(V& v) {
    v("_keys", _keys, platform::Required);
  }

  void Construct(Rodizirezar::Core::LevelManager* levelManager) { _levelManager = levelManager; }

  const PreferenceKeys& Keys() const { return *_keys; }
  Rodizirezar::Core::LevelManager& LevelManager() const { return *_levelManager; }

  // The key of an object's state: its name, then (for an additional panel) its plant's name,
  // then this controller's object name, then the suffix.
  std::string Key(const std::string& objectName, const std::string& suffix) const {
    return objectName + Name() + suffix;
  }
  std::string Key(const std::string& objectName, const std::string& parentName,
                  const std::string& suffix) const {
    return objectName + parentName + Name() + suffix;
  }

  void OnEnabled() override {
    if (_levelManager) _levelManager->SetLevelStartsByItself(true);
  }
  void OnFirstFrame() override;
  void OnDisabled() override {
    if (_levelManager) _levelManager->SetLevelStartsByItself(false);
  }

 private:
  platform::Routine StartLevelAfterDelay();

  PreferenceKeys* _keys = nullptr;
  Rodizirezar::Core::LevelManager* _levelManager = nullptr;
  platform::RoutineHandle _startRoutine;
};
