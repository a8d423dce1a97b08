/*
 * Adds two entries to the caller's JSON state, one read from the first active tutorial controller
 * and one naming the live camera.
 */
#include "app/tutorial_dump.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/view/camera.h"
#include "tutorial/tutorial_controller.h"

void DumpTutorial(platform::Engine& engine, nlohmann::json& state) {
  if (auto* tutorial = engine.FindFirstActive<TutorialController>()) {
    // May be null; "pointer" is then written as JSON null, so it is present whenever "tutorial"
    // is.
    const platform::Transform* pointer = tutorial->PointerTarget();
    state["tutorial"] = {
        {"stage", tutorial->ChainStage()},
        {"pointer", pointer ? nlohmann::json(pointer->Object().Name()) : nlohmann::json(nullptr)},
        {"counter", tutorial->TutorialStorageCount()}};
  }
  const platform::VirtualCamera* live = engine.System<platform::CameraRig>().LiveCamera();
  state["camera"] = {{"live", live ? nlohmann::json(live->Name()) : nlohmann::json(nullptr)}};
}
