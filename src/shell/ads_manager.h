#pragma once

#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/os/running_os.h"
#include "shell/level_manager.h"
#include "shell/singleton_behaviour.h"

namespace Rodizirezar::Core {

// The advert settings of one operating system.
struct PlatformSettings {
  int interstitialFrequency = 0;
  std::string adUnitId;  // issued by the advertising service

  template <class V>
  void VisitFields(V& v) {
    v("interstitialFrequency", interstitialFrequency);
    v("adUnitId", adUnitId);
  }
  int InterstitialFrequency() const { return interstitialFrequency; }
  const std::string& AdUnitId() const { return adUnitId; }
};

// The hooks to an advertising service, called at level start and completion. This game shows no
// adverts: the hooks count nothing and do nothing.
class AdsManager : public SingletonBehaviour<AdsManager> {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("editorInterstitialFrequncy", editorInterstitialFrequncy);
    v("androidSettings", androidSettings);
    v("iOSSettings", iOSSettings);
    v("showAdsOnLevelComplete", showAdsOnLevelComplete);
  }

  void Construct(LevelManager* levelManager) { _levelManager = levelManager; }

  void RequestAndLoadInterstitialAd() {}
  void ShowInterstitialAd() {}
  void DestroyInterstitialAd() {}
  void OnLevelComplete() {}

  // The settings of the system the game runs on; on a desktop (development) the editor's
  // frequency and no advert unit.
  std::string GetAdUnitID(platform::RunningOs os = platform::CurrentOs()) const;
  int GetInterstitialFrequency(platform::RunningOs os = platform::CurrentOs()) const;

  void OnEnabled() override;
  void OnDisabled() override { _subscriptions.clear(); }

  int editorInterstitialFrequncy = 0;
  PlatformSettings androidSettings;
  PlatformSettings iOSSettings;
  bool showAdsOnLevelComplete = false;
  int showedAdsCount = 0;

 private:
  LevelManager* _levelManager = nullptr;
  std::vector<platform::Subscription> _subscriptions;
};

}  // namespace Rodizirezar::Core
