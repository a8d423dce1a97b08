/*
 * Starts the fades for the canvas groups of one interface state as routines on the controller,
 * which also supplies the list of states to compare with. Null entries in the group list are
 * skipped.
 */
#include "interface/ui_state.h"

#include <algorithm>

#include "interface/ui_state_controller.h"
#include "platform/data/reflection.h"

namespace Rodizirezar::Core {

void UIState::CheckFields(const platform::JsonFieldReader& read) const {
  // Compared as a number, since the enumeration variable can hold a value that has no name.
  const int value = static_cast<int>(LevelStateType);
  if (value < 0 || value > static_cast<int>(LevelManager::LevelStateType::Lost))
    read.Reject("LevelStateType", "must be a level state from 0 (NotPlaying) to 4 (Lost), not " +
                                      std::to_string(value));
}

bool UIState::Shows(const platform::CanvasGroup* group) const {
  return std::find(activeCanvasGroups.begin(), activeCanvasGroups.end(), group) !=
         activeCanvasGroups.end();
}

void UIState::OnEnterState(UIStateController& controller) const {
  for (platform::CanvasGroup* group : activeCanvasGroups)
    if (group) controller.StartRoutine(controller.GroupActivationRoutine(group, true));
}

void UIState::OnExitState(UIStateController& controller, int newStateIndex) const {
  const auto& states = controller.UIStates();
  for (platform::CanvasGroup* group : activeCanvasGroups) {
    if (!group) continue;
    // A group that both states show must not fade out, or this routine would compete with its
    // fade-in over the same alpha. The index has to be negative or valid in UIStates(); it is not
    // checked here.
    if (newStateIndex >= 0 && states[static_cast<std::size_t>(newStateIndex)].Shows(group))
      continue;
    controller.StartRoutine(controller.GroupActivationRoutine(group, false));
  }
}

}  // namespace Rodizirezar::Core
