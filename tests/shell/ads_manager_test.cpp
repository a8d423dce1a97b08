// The advert hooks' settings, by the system the game runs on.

#include "shell/ads_manager.h"

#include <gtest/gtest.h>

using platform::RunningOs;
using Rodizirezar::Core::AdsManager;

namespace {

TEST(AdsManagerTest, TheSettingsAreThoseOfTheRunningSystem) {
  AdsManager ads;
  // The three frequencies differ, so a mix-up between systems shows. The editor's one is what
  // Desktop reports, with an empty unit ID.
  ads.editorInterstitialFrequncy = 1;
  ads.androidSettings = {2, "android-unit"};
  ads.iOSSettings = {3, "ios-unit"};
  EXPECT_EQ(ads.GetAdUnitID(RunningOs::Android), "android-unit");
  EXPECT_EQ(ads.GetInterstitialFrequency(RunningOs::Android), 2);
  EXPECT_EQ(ads.GetAdUnitID(RunningOs::IOS), "ios-unit");
  EXPECT_EQ(ads.GetInterstitialFrequency(RunningOs::IOS), 3);
  EXPECT_EQ(ads.GetAdUnitID(RunningOs::Desktop), "");
  EXPECT_EQ(ads.GetInterstitialFrequency(RunningOs::Desktop), 1);
  // Without an argument the system is that of the build itself, so this check holds only where the
  // tests run on a desktop.
  EXPECT_EQ(ads.GetAdUnitID(), "") << "this build is a desktop one";
}

}  // namespace
