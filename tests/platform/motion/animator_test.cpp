/*
 * Drives an animator that has no clips to play: it records triggers, float parameters and layer
 * weights. A trigger goes into a queue of fired names and also sets the current state; taking the
 * queue empties it but leaves the state. Calls naming something undeclared are logged as warnings
 * and change nothing. The fixture declares the parameters and layers while the scene is being
 * built.
 */
#include "platform/motion/animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/preference_store.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"

namespace platform {
namespace {

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.Scenes().SetBuildList(
        {{"Scene", [this](Scene& scene) {
            animator = scene.CreateObject("Hero")->AddComponent<Animator>();
            animator->parameters = {{"Idle", Animator::ParameterType::Trigger, 0.0f},
                                    {"Move", Animator::ParameterType::Trigger, 0.0f},
                                    {"Speed", Animator::ParameterType::Float, 1.0f}};
            animator->layers = {{"Base Layer", 1.0f}, {"TopLayer", 0.0f}};
          }}});
    const auto scene = engine.Scenes().LoadSceneNow("Scene");
    // A fatal failure in SetUp skips the test body, so no test goes on with a null animator.
    ASSERT_TRUE(scene.Ok()) << scene.Error();
  }

  // Declared before the engine that is constructed from it, so it is built first and destroyed
  // last.
  MemoryPreferenceStore prefs;
  Engine engine{prefs};
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, TriggersQueueInOrderAndMoveTheStateToTheirName) {
  EXPECT_EQ(animator->CurrentState(), "Idle");
  EXPECT_EQ(animator->LastTrigger(), "");
  // A hash and a name reach the same trigger, and both are reported back by name.
  animator->SetTrigger(Animator::StringToHash("Move"));
  animator->SetTrigger("Idle");
  animator->SetTrigger("Move");
  EXPECT_EQ(animator->CurrentState(), "Move");
  EXPECT_EQ(animator->LastTrigger(), "Move");
  EXPECT_EQ(animator->TakeFiredTriggers(), (std::vector<std::string>{"Move", "Idle", "Move"}));
  EXPECT_TRUE(animator->FiredTriggers().empty());
  EXPECT_EQ(animator->LastTrigger(), "Move") << "draining keeps the state";
}

TEST_F(AnimatorTest, AnUndrainedQueueKeepsOnlyTheNewestTriggers) {
  // Even turns fire "Move" and odd ones "Idle". The last index is the limit plus 9, so expecting
  // "Idle" at the back holds only while the limit is even.
  for (std::size_t i = 0; i < Animator::kMaxQueuedTriggers + 10; ++i)
    animator->SetTrigger(i % 2 ? "Idle" : "Move");
  EXPECT_EQ(animator->FiredTriggers().size(), Animator::kMaxQueuedTriggers);
  EXPECT_EQ(animator->FiredTriggers().back(), "Idle");
}

TEST_F(AnimatorTest, FloatsStartAtTheirDefaultAndKeepWhatIsSet) {
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.0f);
  animator->SetFloat(Animator::StringToHash("Speed"), 1.75f);
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.75f);
}

TEST_F(AnimatorTest, UndeclaredParametersAreReportedOnceAndChangeNothing) {
  LogCapture log;
  animator->SetTrigger("Jump");
  animator->SetTrigger("Jump");
  animator->SetFloat("Idle", 3.0f);  // declared, but as a trigger
  animator->SetTrigger("Speed");     // declared, but as a float
  // Four bad calls give three warnings because the second "Jump" is silent; a name declared with
  // the wrong type counts as undeclared for that call.
  EXPECT_EQ(log.Messages(LogLevel::Warning).size(), 3u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "/Hero: no trigger parameter 'Jump'"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no float parameter 'Idle'"));
  EXPECT_TRUE(animator->FiredTriggers().empty());
  EXPECT_EQ(animator->CurrentState(), "Idle");
  EXPECT_FLOAT_EQ(animator->GetFloat("Idle"), 0.0f);
}

TEST_F(AnimatorTest, LayersAreFoundByNameAndWeightsStayWithinZeroToOne) {
  const int top = animator->GetLayerIndex("TopLayer");
  EXPECT_EQ(top, 1);
  EXPECT_EQ(animator->GetLayerIndex("Missing"), -1);
  EXPECT_FLOAT_EQ(animator->GetLayerWeight(top), 0.0f);
  animator->SetLayerWeight(top, 0.4f);
  EXPECT_FLOAT_EQ(animator->GetLayerWeight(top), 0.4f);
  // Out-of-range weights are clamped rather than refused: 1.5 becomes 1 and -2 becomes 0.
  animator->SetLayerWeight(top, 1.5f);
  EXPECT_FLOAT_EQ(animator->GetLayerWeight(top), 1.0f);
  animator->SetLayerWeight(top, -2.0f);
  EXPECT_FLOAT_EQ(animator->GetLayerWeight(top), 0.0f);

  LogCapture log;
  animator->SetLayerWeight(5, 1.0f);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no layer 5"));
  EXPECT_FLOAT_EQ(animator->GetLayerWeight(5), 0.0f);
  // A failed name lookup gives -1, and reading a weight with that index yields 0.
  EXPECT_FLOAT_EQ(animator->GetLayerWeight(-1), 0.0f);
}

}  // namespace
}  // namespace platform
