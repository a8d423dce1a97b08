#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "app/audio/sound_synth.h"

// Mixes the game's effects and its music into mono samples. Plain code without a device: the
// audio output calls Mix from its own thread and guards every call with its lock.
class SoundMixer {
 public:
  explicit SoundMixer(int sampleRate);

  // Starts an effect. The same effect asked again within a short gap is left out, so that a
  // stream of coins makes a quick patter and not a roar. Ignored while muted.
  void Play(Sound sound);
  // Muting silences at once and drops the effects playing; unmuting brings the music back
  // where it was.
  void SetMuted(bool muted);
  bool Muted() const { return _muted; }
  void SetMusic(bool on) { _musicOn = on; }

  // Fills `out` with the next `count` samples, each within -1 to 1.
  void Mix(float* out, std::size_t count);

  int SampleRate() const { return _rate; }
  std::size_t Playing() const { return _voices.size(); }

 private:
  struct Voice {
    const std::vector<float>* samples;
    std::size_t at;
  };
  int _rate;
  std::array<std::vector<float>, kSoundCount> _sounds;
  std::array<std::size_t, kSoundCount> _sinceStarted{};  // samples since each effect started
  std::vector<float> _music;
  std::size_t _musicAt = 0;
  std::vector<Voice> _voices;
  bool _muted = false, _musicOn = true;
};
