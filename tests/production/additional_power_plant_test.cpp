// An extra panel as a dirty thing of its own: its dirt, its dust, its moving part and its bonus,
// and an unbuilt panel that takes part in none of it.

#include "production/additional_power_plant.h"

#include <gtest/gtest.h>

#include "platform/core/scene_object.h"
#include "platform/motion/spline_follower.h"
#include "platform/view/renderer.h"
#include "platform/view/ui.h"
#include "production/resource_controller.h"
#include "support/world_fixture.h"

namespace production_test {
namespace {

using test_support::PanelParts;
using test_support::PlantKind;
using test_support::WorldFixture;

class PanelTest : public WorldFixture {
 protected:
  // The first plant stands from the start and its panel can be bought; the second is still for
  // sale, which keeps its panel closed. The short mud times let a built panel go from clean to
  // fully dirty in 1 s.
  PanelTest() {
    layout.plants = {{.name = "SolarField1", .panels = {"Panel1"}, .panelMoveSpeed = 2.0f},
                     {.name = "Windmill1", .kind = PlantKind::Windmill, .panels = {"Panel1"}}};
    layout.mud.Delay = 0.0f;
    layout.mud.DirtyingDuration = 1.0f;
    layout.mud.ClearingDuration = 2.0f;
  }
  PanelParts& Built() { return Plant(0).panels[0]; }
  PanelParts& Unbuilt() { return Plant(1).panels[0]; }  // its plant is not built either
};

TEST_F(PanelTest, ABuiltPanelGetsDirtyAndIsCleanedWhileItsMovingPartAndBonusFollowTheDirt) {
  Boot();
  PanelParts& p = Built();
  hub.resources->SetCoins(p.panel->Cost());
  WalkIntoSite(*p.panel);
  // The dirt starts to rise when the build ends, so only about 0.05 s of the 1 s has passed here.
  StepSeconds(assets.build.DoPunchScaleDuration + 0.05);
  ASSERT_LT(p.panel->DirtyValue(), 0.1f);
  EXPECT_NEAR(p.mover->Speed(), 2.0f * (1.0f - p.panel->DirtyValue()), 1e-5f);
  const float startDistance = p.mover->Distance();
  Step(6);
  EXPECT_GT(p.mover->Distance(), startDistance) << "a clean panel's part runs along its path";

  // With the 0.05 s and the six frames before it, this makes about 0.55 s, so the dirt is near
  // 0.55: the part runs at about 0.9, the bonus is about 0.45 and the dust about 0.44.
  StepSeconds(0.4);
  const float dirt = p.panel->DirtyValue();
  ASSERT_GT(dirt, 0.3f);
  ASSERT_LT(dirt, 0.7f);
  EXPECT_NEAR(p.mover->Speed(), 2.0f * (1.0f - dirt), 1e-5f);
  EXPECT_NEAR(p.panel->CurrentIncreasedSpeed(), 1.0f - dirt, 1e-5f);
  EXPECT_NEAR(p.dust->GetFloat("_dust"), 0.8f * dirt, 1e-3f);
  EXPECT_FALSE(p.warning->Object().ActiveSelf());

  StepSeconds(0.7);
  ASSERT_FLOAT_EQ(p.panel->DirtyValue(), 1.0f);
  EXPECT_TRUE(p.warning->Object().ActiveSelf());
  EXPECT_FLOAT_EQ(p.mover->Speed(), 0.0f) << "a fully dirty panel's part stands still";
  EXPECT_FLOAT_EQ(p.panel->CurrentIncreasedSpeed(), 0.0f);

  // Cleaning for half the clearing time leaves it half dirty; the dirt rises again at once.
  p.panel->StartClear();
  EXPECT_TRUE(p.ClearingBar()->ActiveSelf());
  EXPECT_FALSE(p.warning->Object().ActiveSelf());
  // 60 frames are 1 s, half of the 2 s that cleaning from full dirt takes.
  for (int i = 0; i < 60; ++i) {
    Step();
    p.panel->Clear();
  }
  EXPECT_NEAR(p.panel->DirtyValue(), 0.5f, 0.02f);
  EXPECT_NEAR(p.mover->Speed(), 1.0f, 0.05f);
  p.panel->EndClear();
  EXPECT_FALSE(p.ClearingBar()->ActiveSelf());
  const float left = p.panel->DirtyValue();
  // The remaining half rises over the whole 1 s, so 0.2 s adds about 0.1, well above the margin
  // checked.
  StepSeconds(0.2);
  EXPECT_GT(p.panel->DirtyValue(), left + 0.05f);
}

TEST_F(PanelTest, AnUnbuiltPanelStaysHiddenAndIgnoresEveryCleaningStep) {
  Boot();
  PanelParts& p = Unbuilt();
  EXPECT_FALSE(p.body->Object().ActiveSelf());
  EXPECT_FALSE(p.ZoneShown());
  // A built panel would be fully dirty after this time.
  StepSeconds(1.5);
  p.panel->StartClear();
  EXPECT_FALSE(p.ClearingBar()->ActiveSelf());
  // False here does not mean dirty: the panel's dirt is 0, but an unbuilt panel never reports
  // itself cleaned.
  EXPECT_FALSE(p.panel->Clear());
  p.panel->EndClear();
  // EndClear is where dirt starts rising again on a built panel, so this wait would reveal a rise
  // begun by mistake.
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(p.panel->DirtyValue(), 0.0f);
  EXPECT_FALSE(p.ClearingBar()->ActiveSelf());
}

}  // namespace
}  // namespace production_test
