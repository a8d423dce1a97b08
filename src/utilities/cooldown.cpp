/*
 * Measures a restartable interval against the engine's game time. Only the start time and the
 * length are stored, so finished state, elapsed time and time left are worked out afresh at each
 * call, which needs a current engine.
 */
#include "utilities/cooldown.h"

#include "platform/core/assert.h"
#include "platform/core/engine.h"

namespace Rodizirezar::Core {

namespace {

float GameTime() {
  platform::Engine* engine = platform::Engine::Current();
  AMPFIELD_ASSERT(engine, "a cooldown counts game time: make the engine first");
  return static_cast<float>(engine->Time().gameTime);
}

}  // namespace

bool Cooldown::_Finished() const { return _tagetElapsedTime <= GameTime() - _resetTime; }

void Cooldown::Reset() { _resetTime = GameTime(); }

void Cooldown::Reset(float newTargetElapsedTime) {
  _tagetElapsedTime = newTargetElapsedTime;
  Reset();
}

// Backdates the start by the full length, leaving the length itself for the next Reset.
void Cooldown::Finish() { _resetTime = GameTime() - _tagetElapsedTime; }

float Cooldown::GetElapsedTime() const { return GameTime() - _resetTime; }

float Cooldown::GetTimeLeft() const { return _tagetElapsedTime - GetElapsedTime(); }

}  // namespace Rodizirezar::Core
