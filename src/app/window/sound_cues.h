#pragma once

#include <optional>

#include "app/audio/sound_synth.h"
#include "app/window/happening_feedback.h"

// The sound the player hears for what just happened in play, if any.
std::optional<Sound> SoundOf(Happening happening);
