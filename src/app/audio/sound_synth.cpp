#include "app/audio/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr double kTau = 6.283185307179586;

// A note's pitch from its number (69 is the A of 440 Hz).
double Pitch(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// A quick rise and an exponential fall, reaching zero at the end so that nothing clicks.
double Envelope(double t, double length, double attack, double decay) {
  if (t < 0.0 || t >= length) return 0.0;
  const double rise = attack > 0.0 ? std::min(t / attack, 1.0) : 1.0;
  const double fall = std::exp(-t / decay);
  const double tail = std::min((length - t) / 0.01, 1.0);  // the last 10 ms fade out
  return rise * fall * tail;
}

class Track {
 public:
  Track(int sampleRate, double seconds)
      : _rate(sampleRate), _samples(static_cast<std::size_t>(seconds * sampleRate), 0.0f) {}

  // A tone of a rounded timbre (the fundamental and a little of its octave and twelfth) whose
  // pitch glides from `from` to `to` Hz.
  void Tone(double start, double length, double from, double to, double volume, double attack,
            double decay) {
    double phase = 0.0;
    const auto first = static_cast<std::size_t>(start * _rate);
    const auto count = static_cast<std::size_t>(length * _rate);
    for (std::size_t i = 0; i < count && first + i < _samples.size(); ++i) {
      const double t = static_cast<double>(i) / _rate;
      const double frequency = from + (to - from) * (t / length);
      phase += kTau * frequency / _rate;
      const double wave = std::sin(phase) + 0.3 * std::sin(2.0 * phase) + 0.12 * std::sin(3.0 * phase);
      _samples[first + i] += static_cast<float>(volume * wave * Envelope(t, length, attack, decay));
    }
  }

  // A burst of filtered noise (a rattle, a rush of air) from a fixed seed, so that a sound is
  // the same every time.
  void Noise(double start, double length, double volume, double smoothing, double decay) {
    std::uint32_t state = 0x9E3779B9u;
    double smooth = 0.0;
    const auto first = static_cast<std::size_t>(start * _rate);
    const auto count = static_cast<std::size_t>(length * _rate);
    for (std::size_t i = 0; i < count && first + i < _samples.size(); ++i) {
      state ^= state << 13;
      state ^= state >> 17;
      state ^= state << 5;
      const double white = static_cast<double>(state) / 2147483648.0 - 1.0;
      smooth += (white - smooth) * smoothing;
      const double t = static_cast<double>(i) / _rate;
      _samples[first + i] += static_cast<float>(volume * smooth * Envelope(t, length, 0.005, decay));
    }
  }

  // An engine's hum: a low buzz whose pitch and loudness follow a rise or a fall.
  void Engine(double length, double fromHz, double toHz, double volume, bool fadeIn) {
    double phase = 0.0;
    const auto count = std::min(static_cast<std::size_t>(length * _rate), _samples.size());
    for (std::size_t i = 0; i < count; ++i) {
      const double t = static_cast<double>(i) / _rate, u = t / length;
      phase += kTau * (fromHz + (toHz - fromHz) * u) / _rate;
      // A soft sawtooth: a few harmonics falling off.
      double wave = 0.0;
      for (int h = 1; h <= 5; ++h) wave += std::sin(h * phase) / (h * 1.4);
      const double shape = fadeIn ? std::sin(u * 3.14159265) * (1.0 - 0.5 * u)
                                  : std::sin(u * 3.14159265) * (0.5 + 0.5 * u) * (1.0 - u);
      _samples[i] += static_cast<float>(volume * wave * shape);
    }
  }

  std::vector<float> Finish(float peak) {
    float loudest = 0.0f;
    for (float s : _samples) loudest = std::max(loudest, std::abs(s));
    if (loudest > 0.0f)
      for (float& s : _samples) s *= peak / loudest;
    return std::move(_samples);
  }

 private:
  int _rate;
  std::vector<float> _samples;
};

}  // namespace

std::vector<float> SynthesizeSound(Sound sound, int sampleRate) {
  switch (sound) {
    case Sound::Pickup: {  // a bright blip rising
      Track t(sampleRate, 0.12);
      t.Tone(0.0, 0.12, Pitch(79), Pitch(86), 1.0, 0.004, 0.05);
      return t.Finish(0.5f);
    }
    case Sound::Unload: {  // a soft thump falling
      Track t(sampleRate, 0.16);
      t.Tone(0.0, 0.16, Pitch(67), Pitch(55), 1.0, 0.004, 0.06);
      t.Noise(0.0, 0.05, 0.3, 0.2, 0.02);
      return t.Finish(0.5f);
    }
    case Sound::Coin: {  // the classic two-note ding
      Track t(sampleRate, 0.3);
      t.Tone(0.0, 0.07, Pitch(88), Pitch(88), 0.8, 0.002, 0.05);
      t.Tone(0.06, 0.24, Pitch(93), Pitch(93), 1.0, 0.002, 0.09);
      return t.Finish(0.45f);
    }
    case Sound::Payment: {  // a tiny tick, since coins go in one after another
      Track t(sampleRate, 0.05);
      t.Tone(0.0, 0.05, Pitch(84), Pitch(82), 1.0, 0.002, 0.015);
      return t.Finish(0.3f);
    }
    case Sound::Build: {  // a rising arpeggio with a sparkle on top
      Track t(sampleRate, 0.6);
      const int notes[] = {72, 76, 79, 84};
      for (int i = 0; i < 4; ++i)
        t.Tone(i * 0.07, 0.6 - i * 0.07, Pitch(notes[i]), Pitch(notes[i]), 0.7, 0.003, 0.12);
      t.Noise(0.2, 0.3, 0.15, 0.9, 0.08);
      return t.Finish(0.55f);
    }
    case Sound::CarArrival: {  // an engine slowing to a stop
      Track t(sampleRate, 0.7);
      t.Engine(0.7, 95.0, 55.0, 1.0, true);
      return t.Finish(0.3f);
    }
    case Sound::CarDeparture: {  // an engine speeding away
      Track t(sampleRate, 0.8);
      t.Engine(0.8, 60.0, 120.0, 1.0, false);
      return t.Finish(0.3f);
    }
    case Sound::ShopOpen: {  // two soft notes upwards
      Track t(sampleRate, 0.3);
      t.Tone(0.0, 0.12, Pitch(74), Pitch(74), 0.8, 0.005, 0.06);
      t.Tone(0.09, 0.21, Pitch(79), Pitch(79), 1.0, 0.005, 0.08);
      return t.Finish(0.4f);
    }
    case Sound::Purchase: {  // a till's rattle and its bell
      Track t(sampleRate, 0.45);
      t.Noise(0.0, 0.08, 0.6, 0.5, 0.03);
      t.Tone(0.06, 0.39, Pitch(96), Pitch(96), 1.0, 0.002, 0.12);
      t.Tone(0.06, 0.39, Pitch(91), Pitch(91), 0.5, 0.002, 0.1);
      return t.Finish(0.5f);
    }
  }
  return {};
}

std::vector<float> SynthesizeMusic(int sampleRate) {
  // Four bars of two seconds: C, A minor, F, G, each a held chord and a plucked tune over it.
  constexpr double kBar = 2.0;
  const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
  const int tune[4][4] = {{76, 79, 84, 79}, {76, 72, 76, 81}, {77, 72, 69, 72}, {74, 79, 83, 79}};
  Track t(sampleRate, 4 * kBar);
  for (int bar = 0; bar < 4; ++bar) {
    const double start = bar * kBar;
    for (int note : chords[bar]) {
      // A pad swelling in and out within its bar, slightly detuned for warmth; it is silent at
      // each bar's edges, so the loop joins without a step.
      t.Tone(start, kBar, Pitch(note - 12), Pitch(note - 12), 0.5, 0.6, 4.0);
      t.Tone(start, kBar, Pitch(note - 12) * 1.003, Pitch(note - 12) * 1.003, 0.3, 0.6, 4.0);
    }
    for (int step = 0; step < 4; ++step)
      t.Tone(start + step * kBar / 4, kBar / 4, Pitch(tune[bar][step]), Pitch(tune[bar][step]),
             0.35, 0.004, 0.12);
  }
  return t.Finish(0.22f);
}
