#include "app/audio/sound_mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kRate = 8000;

std::vector<float> Next(SoundMixer& mixer, std::size_t count) {
  std::vector<float> out(count, 99.0f);
  mixer.Mix(out.data(), out.size());
  return out;
}

float Energy(const std::vector<float>& samples) {
  float sum = 0.0f;
  for (float s : samples) sum += s * s;
  return sum;
}

TEST(SoundMixer, PlaysAnEffectOverTheMusicUntilItEnds) {
  SoundMixer mixer(kRate);
  mixer.SetMusic(false);
  EXPECT_EQ(Energy(Next(mixer, 400)), 0.0f);
  mixer.Play(Sound::Coin);
  const std::vector<float> ding = Next(mixer, 400);
  EXPECT_GT(Energy(ding), 0.1f);
  EXPECT_TRUE(std::all_of(ding.begin(), ding.end(), [](float s) { return std::abs(s) <= 1.0f; }));
  Next(mixer, kRate);  // far longer than the ding
  EXPECT_EQ(mixer.Playing(), 0u);
  mixer.SetMusic(true);
  EXPECT_GT(Energy(Next(mixer, kRate)), 0.0f);
}

// Muted, nothing sounds and nothing starts; unmuted, the music plays again.
TEST(SoundMixer, MuteSilencesEverything) {
  SoundMixer mixer(kRate);
  mixer.Play(Sound::Build);
  mixer.SetMuted(true);
  EXPECT_EQ(mixer.Playing(), 0u);
  mixer.Play(Sound::Purchase);
  EXPECT_EQ(mixer.Playing(), 0u);
  EXPECT_EQ(Energy(Next(mixer, kRate)), 0.0f);
  mixer.SetMuted(false);
  EXPECT_GT(Energy(Next(mixer, kRate)), 0.0f);
}

// One effect asked for in every frame starts only now and then; others still start.
TEST(SoundMixer, RepeatsOfOneEffectAreSpacedOut) {
  SoundMixer mixer(kRate);
  mixer.Play(Sound::Payment);
  mixer.Play(Sound::Payment);
  EXPECT_EQ(mixer.Playing(), 1u);
  mixer.Play(Sound::Coin);
  EXPECT_EQ(mixer.Playing(), 2u);
  Next(mixer, kRate / 10);
  mixer.Play(Sound::Payment);
  EXPECT_EQ(mixer.Playing(), 2u);  // the first payment ended, a second began
}

// Many loud effects at once are rounded off within range, and the voices stay bounded.
TEST(SoundMixer, ManyEffectsStayWithinRange) {
  SoundMixer mixer(kRate);
  for (int round = 0; round < 4; ++round) {
    for (int i = 0; i < kSoundCount; ++i) mixer.Play(static_cast<Sound>(i));
    const std::vector<float> out = Next(mixer, kRate / 10);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float s) { return std::abs(s) <= 1.0f; }));
  }
  EXPECT_LE(mixer.Playing(), 12u);
}

}  // namespace
