/*
 * Connects a SoundMixer to SDL's default output as a pull stream: once the device is unpaused, SDL
 * keeps asking Fill for the next block of samples, while Play and SetMuted only change what later
 * blocks contain.
 */
#include "app/audio/audio_output.h"

#include <string>

#include <SDL.h>

#include "platform/core/log.h"

namespace {

constexpr int kSampleRate = 44100;

}  // namespace

std::unique_ptr<AudioOutput> AudioOutput::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    platform::LogInfo(std::string("no sound: SDL's audio does not start (") + SDL_GetError() + ")");
    return nullptr;
  }
  std::unique_ptr<AudioOutput> output(new AudioOutput());
  output->_mixer = std::make_unique<SoundMixer>(kSampleRate);
  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  // At 44100 Hz a 1024-sample block lasts about 23 ms, so a new sound waits roughly that long to
  // be mixed.
  wanted.samples = 1024;
  wanted.callback = &AudioOutput::Fill;
  wanted.userdata = output.get();
  // No changes allowed: SDL converts to whatever the device takes.
  output->_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (output->_device == 0) {
    platform::LogInfo(std::string("no sound: no audio device (") + SDL_GetError() + ")");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // SDL opens devices paused; Fill gets its first call only after this.
  SDL_PauseAudioDevice(output->_device, 0);
  return output;
}

AudioOutput::~AudioOutput() {
  // Closing ends the callbacks before the mixer they use is destroyed with the members.
  if (_device) SDL_CloseAudioDevice(_device);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::Fill(void* self, std::uint8_t* stream, int bytes) {
  auto* output = static_cast<AudioOutput*>(self);
  output->_mixer->Mix(reinterpret_cast<float*>(stream),
                      static_cast<std::size_t>(bytes) / sizeof(float));
}

void AudioOutput::Play(Sound sound) {
  // Keeps Fill from mixing while the voice list changes.
  SDL_LockAudioDevice(_device);
  _mixer->Play(sound);
  SDL_UnlockAudioDevice(_device);
}

void AudioOutput::SetMuted(bool muted) {
  SDL_LockAudioDevice(_device);
  _mixer->SetMuted(muted);
  SDL_UnlockAudioDevice(_device);
}
