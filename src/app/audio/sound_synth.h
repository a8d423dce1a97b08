#pragma once

#include <vector>

// The game's sounds, made by the program itself from oscillators and envelopes: nothing is read
// from files. Each effect is short, starts and ends in silence and stays within -1 to 1.
enum class Sound {
  Pickup,        // batteries taken on
  Unload,        // batteries put into the storage
  Coin,          // coins coming in
  Payment,       // a coin paid into a site
  Build,         // a site built
  CarArrival,    // a car pulling in to charge
  CarDeparture,  // a car driving off
  ShopOpen,      // the shop panel opening
  Purchase,      // something bought in the shop
};
inline constexpr int kSoundCount = 9;

// One effect as mono samples at the given rate.
std::vector<float> SynthesizeSound(Sound sound, int sampleRate);

// A soft loop to play under the game: pad chords and a gentle plucked tune. Its end runs into its
// start without a step, so that it can repeat forever.
std::vector<float> SynthesizeMusic(int sampleRate);
