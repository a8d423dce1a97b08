#pragma once

namespace platform {

class Engine;

// Adds the engine systems every game engine runs, in frame order, each hooked to its phase:
//   the data loader (AssetLibrary), in no phase;
//   the object pool (ObjectPool), at the end of the frame: copies handed back become free;
//   navigation agents (Navigation), each physics step after the components' physics callbacks;
//   trigger volumes (Physics), each physics step, last;
//   tweens (TweenManager), after the routine pass;
//   the camera rig (CameraRig), at the end of the frame.
// Pass it to the engine's constructor: `platform::Engine engine{prefs, AddStandardSystems};`.
void AddStandardSystems(Engine& engine);

}  // namespace platform
