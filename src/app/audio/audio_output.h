#pragma once

#include <cstdint>
#include <memory>

#include "app/audio/sound_mixer.h"

// The mixer played through SDL's audio: opened once, silent when no device can be opened. The
// mixer runs on SDL's audio thread; every call here takes the device's lock.
class AudioOutput {
 public:
  // Opens the default output device; when there is none (or SDL's audio cannot start) the game
  // runs silent, which is logged once.
  static std::unique_ptr<AudioOutput> Open();
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  void Play(Sound sound);
  void SetMuted(bool muted);

 private:
  AudioOutput() = default;
  static void Fill(void* self, std::uint8_t* stream, int bytes);

  std::unique_ptr<SoundMixer> _mixer;
  std::uint32_t _device = 0;
};
