/*
 * Maps each listed happening to one sound of its own, keeping no state between calls.
 */
#include "app/window/sound_cues.h"

std::optional<Sound> SoundOf(Happening happening) {
  switch (happening) {
    case Happening::Pickup:
      return Sound::Pickup;
    case Happening::Unload:
      return Sound::Unload;
    case Happening::Coins:
      return Sound::Coin;
    case Happening::Payment:
      return Sound::Payment;
    case Happening::Built:
      return Sound::Build;
    case Happening::CarArrived:
      return Sound::CarArrival;
    case Happening::CarLeft:
      return Sound::CarDeparture;
    case Happening::ShopOpened:
      return Sound::ShopOpen;
    case Happening::Purchase:
      return Sound::Purchase;
  }
  return std::nullopt;
}
