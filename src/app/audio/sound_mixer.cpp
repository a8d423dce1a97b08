#include "app/audio/sound_mixer.h"

#include <algorithm>
#include <cmath>

namespace {

// The shortest time between two starts of one effect.
constexpr double kRepeatGapSeconds = 0.07;
// More voices than this at once are the oldest dropped: the newest sound is what the player did.
constexpr std::size_t kMostVoices = 12;
constexpr float kEffectsVolume = 0.8f;
constexpr float kMusicVolume = 0.5f;

}  // namespace

SoundMixer::SoundMixer(int sampleRate) : _rate(sampleRate) {
  for (int i = 0; i < kSoundCount; ++i) _sounds[i] = SynthesizeSound(static_cast<Sound>(i), _rate);
  _sinceStarted.fill(static_cast<std::size_t>(_rate));
  _music = SynthesizeMusic(_rate);
}

void SoundMixer::Play(Sound sound) {
  const auto index = static_cast<std::size_t>(sound);
  if (_muted || index >= _sounds.size()) return;
  if (_sinceStarted[index] < static_cast<std::size_t>(kRepeatGapSeconds * _rate)) return;
  _sinceStarted[index] = 0;
  if (_voices.size() >= kMostVoices) _voices.erase(_voices.begin());
  _voices.push_back({&_sounds[index], 0});
}

void SoundMixer::SetMuted(bool muted) {
  if (muted) _voices.clear();
  _muted = muted;
}

void SoundMixer::Mix(float* out, std::size_t count) {
  std::fill(out, out + count, 0.0f);
  for (std::size_t& since : _sinceStarted) since += count;
  if (_muted) return;
  if (_musicOn && !_music.empty())
    for (std::size_t i = 0; i < count; ++i) {
      out[i] += _music[_musicAt] * kMusicVolume;
      _musicAt = (_musicAt + 1) % _music.size();
    }
  for (Voice& voice : _voices) {
    const std::size_t n = std::min(count, voice.samples->size() - voice.at);
    for (std::size_t i = 0; i < n; ++i) out[i] += (*voice.samples)[voice.at + i] * kEffectsVolume;
    voice.at += n;
  }
  std::erase_if(_voices, [](const Voice& v) { return v.at >= v.samples->size(); });
  // Soft clipping: loud moments round off instead of cracking.
  for (std::size_t i = 0; i < count; ++i) out[i] = std::tanh(out[i]);
}
