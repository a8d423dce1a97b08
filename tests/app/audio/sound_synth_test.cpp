#include "app/audio/sound_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace {

constexpr int kSynthRate = 22050;

float Peak(const std::vector<float>& samples) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  return peak;
}

// Every effect is short, audible, within range and silent at both ends (no click when it starts
// or stops), and no two effects are the same.
TEST(SoundSynth, EffectsAreShortCleanAndDistinct) {
  std::set<std::vector<float>> heard;
  for (int i = 0; i < kSoundCount; ++i) {
    const std::vector<float> s = SynthesizeSound(static_cast<Sound>(i), kSynthRate);
    SCOPED_TRACE("sound " + std::to_string(i));
    ASSERT_GT(s.size(), static_cast<std::size_t>(kSynthRate / 50));
    EXPECT_LE(s.size(), static_cast<std::size_t>(kSynthRate));
    EXPECT_GT(Peak(s), 0.2f);
    EXPECT_LE(Peak(s), 1.0f);
    EXPECT_LT(std::abs(s.front()), 0.05f);
    EXPECT_LT(std::abs(s.back()), 0.02f);
    EXPECT_TRUE(heard.insert(s).second);
  }
}

TEST(SoundSynth, SameSoundEveryTime) {
  EXPECT_EQ(SynthesizeSound(Sound::Purchase, kSynthRate), SynthesizeSound(Sound::Purchase, kSynthRate));
}

// The music is soft and loops without a step where its end meets its start.
TEST(SoundSynth, MusicIsSoftAndLoopsSmoothly) {
  const std::vector<float> music = SynthesizeMusic(kSynthRate);
  ASSERT_GT(music.size(), static_cast<std::size_t>(4 * kSynthRate));
  EXPECT_GT(Peak(music), 0.05f);
  EXPECT_LE(Peak(music), 0.3f);
  EXPECT_LT(std::abs(music.back() - music.front()), 0.01f);
  float largestStep = 0.0f;
  for (std::size_t i = 1; i < music.size(); ++i)
    largestStep = std::max(largestStep, std::abs(music[i] - music[i - 1]));
  EXPECT_LT(largestStep, 0.1f);  // no clicks inside either
}

}  // namespace
