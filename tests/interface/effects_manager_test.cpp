/*
 * Checks text pop-ups, reward bursts, confetti and camera shakes by calling the effects object of
 * a shared fixture and then stepping game time. After a call, a test looks up the spawned
 * components through the engine and compares their parent, position, colour or number with what
 * the timing should give. The lookups return raw pointers to live components, so they are repeated
 * after a step that may have destroyed them. The last test needs no fixture and feeds JSON ranges
 * straight to the settings reader.
 */
#include "interface/effects_manager.h"

#include <gtest/gtest.h>

#include "interface/effects_fixture.h"
#include "interface/reward_entity_components.h"
#include "interface/reward_entity_settings.h"
#include "interface/text_pop_up.h"
#include "platform/core/log.h"
#include "platform/data/data_error.h"
#include "platform/view/particle_system.h"

namespace {

using Rodizirezar::Core::CameraImpulseType;
using Rodizirezar::Core::ConfettiType;
using Rodizirezar::Core::EffectsManager;
using Rodizirezar::Effects::RewardEntityComponents;
using Rodizirezar::Effects::TextPopUp;

class EffectsManagerTest : public effects_test::EffectsFixture {
 protected:
  // Passing true also finds components on inactive objects, so an empty result means that none is
  // left, not merely that none is visible.
  std::vector<TextPopUp*> PopUps() { return engine->FindAll<TextPopUp>(true); }
  std::vector<RewardEntityComponents*> Icons() {
    return engine->FindAll<RewardEntityComponents>(true);
  }
};

TEST_F(EffectsManagerTest, TemplateSelectionFallsBackToTheDefault) {
  Rodizirezar::Core::TextPopUpOptions options;
  options.defaultTemplate = {"Default"};
  // The second entry has an empty name and counts as not assigned. Index 1 selects it and falls
  // back with a warning, while -1 and 2 lie outside the list and fall back silently.
  options.customTemplates = {{"First"}, {""}};
  struct Case {
    int index;
    const char* chosen;
    bool warns;
  };
  for (const Case& c : {Case{-1, "Default", false}, Case{0, "First", false},
                        Case{1, "Default", true}, Case{2, "Default", false}}) {
    // A new capture for each case keeps the warning of index 1 from being counted for index 2.
    platform::LogCapture log;
    EXPECT_EQ(effects->TryGetPopUpTemplate(c.index, options).name, c.chosen) << c.index;
    EXPECT_EQ(log.Contains(platform::LogLevel::Warning, "not assigned"), c.warns) << c.index;
  }
  // With no default either, nothing is cloned.
  options.defaultTemplate = {};
  platform::LogCapture log;
  EXPECT_TRUE(effects->TryGetPopUpTemplate(1, options).IsEmpty());
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "default pop-up template"));
}

TEST_F(EffectsManagerTest, AnEmptyDefaultTemplateShowsNothing) {
  test_support::SetField(*effects, "textPopUpOptions", Rodizirezar::Core::TextPopUpOptions{});
  platform::LogCapture log;
  effects->ShowTextScreenSpace("+5", -1);
  EXPECT_TRUE(PopUps().empty());
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "not assigned"));
}

TEST_F(EffectsManagerTest, ATextPopUpRisesFadesAndDestroysItself) {
  effects->ShowTextScreenSpace("+5", glm::vec4(0, 1, 0, 1), glm::vec2(10.0f, 20.0f), -1);
  ASSERT_EQ(PopUps().size(), 1u);
  TextPopUp* popUp = PopUps().front();
  EXPECT_EQ(popUp->TextField()->Text(), "+5");
  EXPECT_EQ(popUp->Object().Parent(), &panel->container->Object());
  EXPECT_EQ(popUp->Rect()->anchoredPosition, glm::vec2(10.0f, 20.0f));
  EXPECT_EQ(glm::vec3(popUp->TextField()->color), glm::vec3(0, 1, 0));

  // At 1 s the move (2 s) and the fade (2.25 s) are both under way, so only bounds are checked.
  StepSeconds(1.0);
  EXPECT_GT(popUp->Rect()->anchoredPosition.y, 20.0f);
  EXPECT_GT(popUp->TextField()->color.a, 0.0f);
  EXPECT_LT(popUp->TextField()->color.a, 1.0f);
  StepSeconds(1.1);  // past the move up (2 s)
  // The whole rise is 500 units, from y = 20 to 520, and at 2.1 s it must have stopped there.
  EXPECT_FLOAT_EQ(popUp->Rect()->anchoredPosition.y, 520.0f);
  StepSeconds(0.2);  // past the fade (2.25 s)
  // At 2.3 s in total the fade is over but the lifetime of 2.5 s is not, so the pointer still
  // refers to a live pop-up.
  EXPECT_EQ(popUp->TextField()->color.a, 0.0f);
  StepSeconds(0.3);  // past its lifetime (2.5 s)
  EXPECT_TRUE(PopUps().empty());
}

TEST_F(EffectsManagerTest, APopUpWithoutFadeStaysOpaqueUntilDestroyed) {
  effects->ShowTextScreenSpace("+1", -1);
  PopUps().front()->settings->applyFade = false;  // the settings are read by the next Show
  effects->ShowTextScreenSpace("+2", -1);
  TextPopUp* opaque = PopUps().back();
  // 2.4 s lies between the end of a fade (2.25 s) and the destruction (2.5 s), where a fading
  // pop-up would already be fully transparent.
  StepSeconds(2.4);
  EXPECT_EQ(opaque->TextField()->color.a, 1.0f);
  StepSeconds(0.2);
  EXPECT_TRUE(PopUps().empty());
}

TEST_F(EffectsManagerTest, WorldPopUpsShowWhereTheCameraSeesThemAndNotBehindIt) {
  effects->ShowTextWorldSpace("behind", glm::vec3(0.0f, 30.0f, -40.0f), -1);
  EXPECT_TRUE(PopUps().empty());
  effects->ShowTextWorldSpace("origin", glm::vec3(0.0f), -1);
  ASSERT_EQ(PopUps().size(), 1u);
  // The camera looks straight at the origin: the middle of the screen.
  const glm::vec2 at = PopUps().front()->Rect()->anchoredPosition;
  // An anchored position of (0, 0) is the middle of the screen here; the tolerance absorbs
  // rounding in the projection.
  EXPECT_NEAR(at.x, 0.0f, 0.01f);
  EXPECT_NEAR(at.y, 0.0f, 0.01f);
}

TEST_F(EffectsManagerTest, CleanUpRemovesPopUpsWhenTheLevelReachesItsState) {
  popUps->cleanUp = true;
  popUps->Object().SetActive(false);  // cleanUp is read when enabled
  popUps->Object().SetActive(true);
  levels->Initialize();
  // The level has to be playing first, so that completing it is a real change of state, which is
  // what sets off the clean-up.
  levels->StartLevel();
  effects->ShowTextScreenSpace("+1", -1);
  effects->ShowTextScreenSpace("+2", -1);
  Step();
  levels->CompleteLevel();  // to NotPlaying
  Step();
  EXPECT_TRUE(PopUps().empty());
  // Each pop-up would have destroyed itself 2.5 s after it was shown. Running past that time
  // checks that no late destroy acts on objects already gone.
  StepSeconds(3.0);  // their pending destroys went with them
}

TEST_F(EffectsManagerTest, RewardBurstsScatterAndFlyToTheTarget) {
  effects->ShowRewardBurstScreenSpace(0, std::nullopt, std::nullopt, -1);
  EXPECT_TRUE(Icons().empty());

  effects->ShowRewardBurstScreenSpace(5, std::nullopt, glm::vec2(30.0f, -40.0f), -1);
  ASSERT_EQ(Icons().size(), 5u);
  StepSeconds(0.2);
  std::vector<glm::vec2> scattering;
  for (auto* icon : Icons()) {
    EXPECT_EQ(icon->Object().Parent(), &panel->defaultTargetRect->Object());
    scattering.push_back(icon->Rect()->anchoredPosition);
  }
  // A random draw shared by the burst would put all five icons on the same spot.
  for (std::size_t i = 1; i < scattering.size(); ++i)
    EXPECT_NE(scattering[i], scattering[0]) << "each icon draws its own scatter";
  StepSeconds(1.4);  // scatter (at most 0.45 s) and flight (at most 0.9 s) are over
  for (auto* icon : Icons()) EXPECT_EQ(icon->Rect()->anchoredPosition, glm::vec2(30.0f, -40.0f));
  // The total is now 1.9 s, beyond the longest life of 0.45 + 0.9 + 0.2 = 1.55 s, so no icon may
  // be left.
  StepSeconds(0.3);  // and their stay (0.2 s)
  EXPECT_TRUE(Icons().empty());
}

TEST_F(EffectsManagerTest, BurstsStartAtTheirScreenPointWhateverTheCanvasScale) {
  // Two screens share the shape 9:16 at different sizes and the third is square, so both scale and
  // shape vary.
  for (glm::vec2 screenSize : {glm::vec2(540.0f, 960.0f), glm::vec2(1080.0f, 1920.0f),
                               glm::vec2(1000.0f, 1000.0f)}) {
    screen().SetSize(screenSize);
    const glm::vec2 spawn(100.0f, 200.0f);  // screen points from the lower left corner
    effects->ShowRewardBurstScreenSpace(1, spawn, std::nullopt, -1);
    RewardEntityComponents* icon = Icons().back();
    // No frame has run since the spawn, so the icon is still at its starting point; both sides are
    // in canvas units.
    EXPECT_EQ(platform::CanvasPivotOf(*icon->Rect(), CanvasSize()), screen().ToCanvas(spawn))
        << screenSize.x << " x " << screenSize.y;
    // A destroyed object stays until its frame ends. Without the step the old icon would still be
    // listed for the next screen size.
    engine->Destroy(&icon->Object());
    Step();
  }
}

TEST_F(EffectsManagerTest, WorldBurstsStartWhereTheCameraSeesThePoint) {
  effects->ShowRewardBurstWorldSpace(3, glm::vec3(0.0f, 30.0f, -40.0f), std::nullopt, -1);
  EXPECT_TRUE(Icons().empty()) << "behind the camera";
  effects->ShowRewardBurstWorldSpace(1, glm::vec3(0.0f), std::nullopt, -1);
  ASSERT_EQ(Icons().size(), 1u);
  const glm::vec2 at = platform::CanvasPivotOf(*Icons().front()->Rect(), CanvasSize());
  // This position is measured from a corner of the canvas, so the middle is half the canvas size
  // and not zero.
  EXPECT_NEAR(at.x, CanvasSize().x / 2, 0.01f);
  EXPECT_NEAR(at.y, CanvasSize().y / 2, 0.01f);
}

TEST_F(EffectsManagerTest, ConfettiPlaysByTypeAndIsDestroyedWhenDone) {
  effects->PlayConfetti(ConfettiType::Confetti_2);  // no template for it
  EXPECT_EQ(effects->ConfettiCount(), 0);
  effects->PlayConfetti(ConfettiType::Confetti_1);
  EXPECT_EQ(effects->ConfettiCount(), 1);
  const auto bursts = engine->FindAll<platform::ParticleSystem>();
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_EQ(bursts.front()->Particles().size(), 160u);
  StepSeconds(1.0);
  EXPECT_EQ(effects->ConfettiCount(), 1);
  StepSeconds(2.1);  // its longest-lived particle (3 s) is down
  EXPECT_EQ(effects->ConfettiCount(), 0);
  // The count alone is not enough: the particle object itself must be gone too, inactive ones
  // included.
  EXPECT_TRUE(engine->FindAll<platform::ParticleSystem>(true).empty());
}

TEST_F(EffectsManagerTest, ShakesNeedAnEnabledImpulseController) {
  auto& shakes = engine->System<platform::CameraImpulses>();
  effects->ShakeCamera(CameraImpulseType::Heavy);
  EXPECT_EQ(shakes.ActiveCount(), 1);
  // The source must have taken over the heavy signal, so the requested type decides how long the
  // shake lasts.
  EXPECT_EQ(impulses->rawSignal.duration, shaker->heavySignal.duration);
  Step();
  EXPECT_GT(glm::length(shakes.Offset(glm::vec3(0.0f, 20.0f, -14.0f))), 0.0f);
  StepSeconds(shaker->heavySignal.duration + 0.05);
  EXPECT_EQ(shakes.ActiveCount(), 0);
  EXPECT_EQ(shakes.Offset(glm::vec3(0.0f)), glm::vec3(0.0f));

  shaker->SetEnabled(false);
  effects->ShakeCamera(CameraImpulseType::Light);
  EXPECT_EQ(shakes.ActiveCount(), 0);
}

TEST(RewardEntitySettingsTest, RangesTheWrongWayRoundAreRefused) {
  platform::TypeRegistry registry;
  Rodizirezar::Effects::RewardEntitySettings settings;
  // Equal bounds form a valid range of one value; only Min above Max is refused.
  EXPECT_TRUE(platform::FromJsonText(R"({"TimeToFinalPoint": {"Min": 0.5, "Max": 0.5}})", settings,
                                     registry, "settings"));
  const platform::Status read =
      platform::FromJsonText(R"({"BurstRadiusMultiplier": {"Min": 5, "Max": 2}})", settings,
                             registry, "RewardEntitySettings.json");
  ASSERT_FALSE(read) << "a range from 5 down to 2 was taken";
  EXPECT_NE(read.Error().find("BurstRadiusMultiplier"), std::string::npos) << read.Error();
  EXPECT_NE(read.Error().find("above Max"), std::string::npos) << read.Error();
}

}  // namespace
