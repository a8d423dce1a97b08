/*
 * Picks advert settings by operating system and ties the advert hooks to the level events while
 * the component is enabled.
 */
#include "shell/ads_manager.h"

namespace Rodizirezar::Core {

std::string AdsManager::GetAdUnitID(platform::RunningOs os) const {
  switch (os) {
    case platform::RunningOs::Android:
      return androidSettings.AdUnitId();
    case platform::RunningOs::IOS:
      return iOSSettings.AdUnitId();
    case platform::RunningOs::Desktop:
      break;
  }
  return "";
}

int AdsManager::GetInterstitialFrequency(platform::RunningOs os) const {
  switch (os) {
    case platform::RunningOs::Android:
      return androidSettings.InterstitialFrequency();
    case platform::RunningOs::IOS:
      return iOSSettings.InterstitialFrequency();
    case platform::RunningOs::Desktop:
      break;
  }
  // Reached on a desktop, which has no PlatformSettings of its own.
  return editorInterstitialFrequncy;
}

void AdsManager::OnEnabled() {
  // Construct has to supply the level manager before enabling, or no hook is connected until the
  // component is enabled again.
  if (!_levelManager) return;
  _subscriptions.push_back(
      _levelManager->OnLevelStart.Subscribe([this] { RequestAndLoadInterstitialAd(); }));
  _subscriptions.push_back(_levelManager->OnLevelComplete.Subscribe([this] { OnLevelComplete(); }));
}

}  // namespace Rodizirezar::Core
