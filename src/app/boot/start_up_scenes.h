#pragma once

#include "platform/core/scene_manager.h"

// Start-up runs through two scenes before any level: the preloader scene, whose PreloaderManager
// loads the hub scene, and the hub, whose LevelManager it then initialises. Without either the
// game would wait in the preloader for ever; so each is required, once and active, of its scene,
// and a scene that lacks it is refused as bad data naming its file.
void RequireStartUpServices(platform::SceneManager& scenes);
