/*
 * Exercises TweenManager and its Tween handles against a real engine and scene. Time advances in
 * two ways: Play and Step run whole engine frames, while a direct Update call gives the manager
 * one time step of a chosen size, so that expected values come out as simple fractions. FloatTween
 * animates the fixture's value field through a getter and a setter; other tests animate transforms
 * and UI components. A handle may outlive its tween, which is how tests ask afterwards whether it
 * was killed.
 */
#include "platform/motion/tween_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/log.h"
#include "platform/view/ui.h"
#include "support/engine_fixture.h"

namespace platform {
namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// q and -q are the same rotation, so the sign of the dot product is dropped. Rounding can take it
// just above 1, where acos gives NaN, hence the cap. The result is in degrees, from 0 to 180.
float AngleBetween(const glm::quat& a, const glm::quat& b) {
  return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

class TweenTest : public test::EngineFixture {
 protected:
  TweenTest() : scene(OpenScene("Main")), object(scene.CreateObject("Box")) {}

  TweenManager& tweens() { return engine->System<TweenManager>(); }
  // Plays whole frames of game time.
  void Play(double seconds) { Step(static_cast<int>(std::lround(seconds / kFrameSeconds))); }
  Tween FloatTween(float end, float duration) {
    return tweens().ToFloat([this] { return value; }, [this](float v) { value = v; }, end,
                            duration);
  }

  // Has to stay above object: members are initialised in declaration order, and object is created
  // through scene.
  Scene& scene;
  SceneObject* object;
  float value = 0.0f;
};

TEST_F(TweenTest, FloatFollowsItsEaseAndEndsExactlyOnce) {
  int completed = 0, updates = 0;
  Tween linear = FloatTween(10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
  linear.OnUpdate([&] { ++updates; });
  Play(0.25);
  EXPECT_NEAR(value, 2.5f, 1e-3f);
  EXPECT_TRUE(linear.IsPlaying());
  Play(0.75);
  EXPECT_EQ(value, 10.0f);
  EXPECT_EQ(completed, 1);
  // One second of play is 60 frames, and the frame that finishes the tween still counts as an
  // update.
  EXPECT_EQ(updates, 60);
  EXPECT_FALSE(linear.IsActive());  // killed once done
  Play(0.5);
  EXPECT_EQ(completed, 1);

  // Without SetEase: OutQuad, three quarters of the way at half time.
  value = 0.0f;
  FloatTween(8.0f, 1.0f);
  tweens().Update(0.5, 0.5);
  EXPECT_NEAR(value, 6.0f, 1e-5f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
  value = 1.0f;
  Tween tween = FloatTween(11.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
  tweens().Update(0.3, 0.3);
  EXPECT_EQ(value, 1.0f);  // untouched while waiting
  value = 3.0f;            // changed by someone else meanwhile
  // The rest of this frame, after the delay, plays: 0.25 s of 1 s from 3 towards 11.
  tweens().Update(0.45, 0.45);
  // 0.3 + 0.45 - 0.5 leaves 0.25 s of play, so 3 + 0.25 * (11 - 3) = 5. A start value read at
  // creation would give 3.5 instead.
  EXPECT_NEAR(value, 5.0f, 1e-5f);
  EXPECT_NEAR(tween.Elapsed(), 0.25f, 1e-6f);
}

TEST_F(TweenTest, IntsRoundHalfToEven) {
  // Halfway (an exact progress) from 0 to an odd end lands on a half.
  struct Case {
    int end, expected;
  };
  // The halves are 2.5, 3.5, 1.5, -2.5 and 0.5. Rounding half up would make the first one 3, so
  // the 2 tells the two rules apart.
  for (const Case& c : {Case{5, 2}, Case{7, 4}, Case{3, 2}, Case{-5, -2}, Case{1, 0}}) {
    int shown = 0;
    // The previous round's tween is only half done and refers to that round's shown, which no
    // longer exists, so it has to go before the next Update.
    tweens().KillAll();
    tweens()
        .ToInt([&] { return shown; }, [&](int v) { shown = v; }, c.end, 1.0f)
        .SetEase(Ease::Linear);
    tweens().Update(0.5, 0.5);
    EXPECT_EQ(shown, c.expected) << "halfway to " << c.end;
  }
}

TEST_F(TweenTest, RetargetedCounterContinuesFromWhatIsShown) {
  int shown = 0;
  std::vector<int> history;
  Tween counter = tweens().ToInt([&] { return shown; },
                                 [&](int v) {
                                   shown = v;
                                   history.push_back(v);
                                 },
                                 100, 1.0f);
  Play(0.5);
  const int midway = shown;
  EXPECT_GT(midway, 50);  // OutQuad is past halfway at half time
  ASSERT_TRUE(counter.ChangeEndValue(300));
  Step();
  EXPECT_GE(shown, midway);
  // About 75 is shown at the retarget. One frame of OutQuad covers some 3 percent of the remaining
  // 225, about 7, which is well within 20; keeping the old progress would jump to about 225.
  EXPECT_LT(shown, midway + 20);  // a fresh start from the shown value, no jump
  Play(1.0);
  EXPECT_EQ(shown, 300);
  EXPECT_FALSE(counter.IsActive());
  for (std::size_t i = 1; i < history.size(); ++i)
    ASSERT_GE(history[i], history[i - 1]) << "frame " << i;

  // A new duration comes with the retarget when asked for.
  Tween slow = FloatTween(1.0f, 1.0f).SetEase(Ease::Linear);
  tweens().Update(0.5, 0.5);
  ASSERT_TRUE(slow.ChangeEndValue(2.5, 3.0f));
  tweens().Update(1.5, 1.5);
  EXPECT_NEAR(value, 1.5f, 1e-5f);  // from 0.5 halfway to 2.5
  EXPECT_FLOAT_EQ(slow.Duration(), 3.0f);
}

TEST_F(TweenTest, MovesInWorldAndLocalSpace) {
  SceneObject* parent = scene.CreateObject("Parent");
  parent->Transform().SetLocalPosition({10, 0, 0});
  parent->Transform().SetLocalScale(glm::vec3(2.0f));
  // false keeps the local position, so the object starts at the parent's origin. Had its world
  // position been kept, halfway to x = 14 would be 7, not 12.
  object->SetParent(parent, false);
  Transform& t = object->Transform();

  tweens().Move(t, {14, 2, 0}, 1.0f).SetEase(Ease::Linear);
  tweens().Update(0.5, 0.5);
  ExpectNear(t.Position(), {12, 1, 0});  // from the parent's origin, in world units
  tweens().Update(0.5, 0.5);
  ExpectNear(t.Position(), {14, 2, 0});
  // The parent's offset is taken off and its scale of 2 divided out: (14 - 10) / 2 = 2.
  ExpectNear(t.LocalPosition(), {2, 1, 0});

  tweens().LocalMove(t, {0, 0, 3}, 1.0f).SetEase(Ease::Linear);
  tweens().Update(1.0, 1.0);
  ExpectNear(t.LocalPosition(), {0, 0, 3});
  ExpectNear(t.Position(), {10, 0, 6});

  tweens().Scale(t, 3.0f, 1.0f).SetEase(Ease::Linear);
  tweens().Update(0.5, 0.5);
  // The tween works on the local scale, from 1 to 3, so the parent's scale of 2 plays no part.
  ExpectNear(t.LocalScale(), glm::vec3(2.0f));
}

TEST_F(TweenTest, RotatesTheShortWayRound) {
  Transform& t = object->Transform();
  t.SetEulerAngles({0, 10, 0});
  // From yaw 10 to yaw 350 is 20 degrees back through 0, not 340 forwards.
  tweens().Rotate(t, glm::vec3(0, 350, 0), 1.0f).SetEase(Ease::Linear);
  tweens().Update(0.5, 0.5);
  EXPECT_LT(AngleBetween(t.Rotation(), glm::quat(glm::radians(glm::vec3(0, 0, 0)))), 0.01f);
  tweens().Update(0.5, 0.5);
  EXPECT_LT(AngleBetween(t.Rotation(), glm::quat(glm::radians(glm::vec3(0, -10, 0)))), 0.01f);

  // Quaternion ends: a quarter turn about x, halfway is an eighth.
  const glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
  t.SetRotation(glm::quat(1, 0, 0, 0));
  tweens().Rotate(t, quarter, 2.0f).SetEase(Ease::Linear);
  tweens().Update(1.0, 1.0);
  EXPECT_LT(AngleBetween(t.Rotation(), glm::angleAxis(glm::radians(45.0f), glm::vec3(1, 0, 0))),
            0.01f);
}

TEST_F(TweenTest, JumpArcsAndLandsOnTheTarget) {
  Transform& t = object->Transform();
  t.SetPosition({0, 0, 0});
  // Two hops in 1 s take 0.5 s each, so the tops fall at 0.25 s and 0.75 s with a landing between
  // them, while x runs evenly to 8.
  tweens().Jump(t, {8, 0, 0}, 2.0f, 2, 1.0f).SetEase(Ease::Linear);
  float highest = 0.0f;
  for (int i = 1; i <= 100; ++i) {
    tweens().Update(0.01, 0.01);
    highest = std::max(highest, t.Position().y);
    if (i == 25) ExpectNear(t.Position(), {2, 2, 0});  // top of the first hop
    if (i == 50) ExpectNear(t.Position(), {4, 0, 0});  // touches down between hops
    if (i == 75) ExpectNear(t.Position(), {6, 2, 0});
  }
  EXPECT_NEAR(highest, 2.0f, 1e-3f);
  EXPECT_EQ(t.Position(), glm::vec3(8, 0, 0));
}

TEST_F(TweenTest, PunchScaleSwingsAndReturnsToItsStart) {
  Transform& t = object->Transform();
  t.SetLocalScale(glm::vec3(2.0f));
  struct Case {
    float elasticity;
    bool goesBelowStart;
  };
  for (const Case& c : {Case{1.0f, true}, Case{0.0f, false}}) {
    // The scale may swing up to 0.5 away from its start of 2, so 2.5 is the ceiling. Elasticity 1
    // also swings below the start, elasticity 0 does not. The second round starts from the scale
    // the first one left, so the exact return matters to both.
    tweens().PunchScale(t, glm::vec3(0.5f), 1.0f, 4, c.elasticity).SetEase(Ease::Linear);
    float highest = 2.0f, lowest = 2.0f;
    for (int i = 0; i < 100; ++i) {
      tweens().Update(0.01, 0.01);
      highest = std::max(highest, t.LocalScale().x);
      lowest = std::min(lowest, t.LocalScale().x);
    }
    EXPECT_GT(highest, 2.3f) << c.elasticity;
    EXPECT_LE(highest, 2.5f) << c.elasticity;
    EXPECT_EQ(lowest < 2.0f - 1e-3f, c.goesBelowStart) << c.elasticity;
    EXPECT_EQ(t.LocalScale(), glm::vec3(2.0f)) << c.elasticity;
  }
}

TEST_F(TweenTest, YoyoLoopsPlayBackAndCompleteAfterTheLast) {
  int completed = 0;
  FloatTween(10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnComplete([&] {
    ++completed;
  });
  // 1.5 s is the whole way up and half the way back, which gives 5; the finish 0.5 s later is at
  // the start value.
  tweens().Update(1.5, 1.5);
  EXPECT_NEAR(value, 5.0f, 1e-5f);
  EXPECT_EQ(completed, 0);
  tweens().Update(0.5, 0.5);
  EXPECT_EQ(value, 0.0f);
  EXPECT_EQ(completed, 1);

  Tween forever = FloatTween(4.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1);
  // One update may cross many loop ends: ten whole loops fall away, and a quarter of the way from
  // 0 to 4 is 1.
  tweens().Update(10.25, 10.25);
  EXPECT_NEAR(value, 1.0f, 1e-4f);
  EXPECT_TRUE(forever.IsPlaying());
}

TEST_F(TweenTest, TweenOfADestroyedTargetIsKilledWithoutRunning) {
  auto* image = object->AddComponent<UIImage>();
  image->SetFillAmount(0.0f);
  SceneObject* other = scene.CreateObject("Other");
  int completed = 0;
  Tween move = tweens().Move(object->Transform(), {5, 0, 0}, 1.0f).OnComplete([&] { ++completed; });
  Tween fill = tweens().Fill(*image, 1.0f, 1.0f).OnComplete([&] { ++completed; });
  // The three tweens are tied to an object in different ways: through its transform, through a
  // component on it and, here, through SetTarget. A getter and a setter alone do not tell the
  // manager which object a tween belongs to.
  Tween generic = FloatTween(1.0f, 1.0f).SetTarget(*other).OnComplete([&] { ++completed; });
  Step();
  const glm::vec3 shown = object->Transform().Position();

  engine->Destroy(object);
  // Marked for destruction: already not run this frame, and gone afterwards.
  Step();
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(fill.IsActive());
  EXPECT_TRUE(generic.IsActive());
  engine->Destroy(other);
  Step();
  EXPECT_FALSE(generic.IsActive());
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(tweens().ActiveCount(), 0);
  EXPECT_GT(shown.x, 0.0f);
  move.Kill(true);  // stale: harmless
  EXPECT_FALSE(move.ChangeEndValue(glm::vec3(1.0f)));
}

// A target found alive is tested again only after something was destroyed or moved: each of
// these comes after the tweens have run, with their targets seen alive.
TEST_F(TweenTest, TweenDiesWithAnAncestorBeingDestroyedOrMovedUnderOne) {
  SceneObject* parent = scene.CreateObject("Parent");
  SceneObject* child = parent->CreateChild("Child");
  SceneObject* wanderer = scene.CreateObject("Wanderer");
  SceneObject* bystander = scene.CreateObject("Bystander");
  Tween ofChild = tweens().Scale(child->Transform(), 2.0f, 1.0f);
  Tween ofWanderer = tweens().Scale(wanderer->Transform(), 2.0f, 1.0f);
  Tween ofBystander = tweens().Scale(bystander->Transform(), 2.0f, 1.0f);
  Step();
  ASSERT_TRUE(ofChild.IsActive());

  // The child itself is not passed to Destroy, yet its tween has to end with the parent.
  engine->Destroy(parent);
  Step();
  EXPECT_FALSE(ofChild.IsActive());
  EXPECT_TRUE(ofWanderer.IsActive());

  SceneObject* doomed = scene.CreateObject("Doomed");
  Step();
  engine->Destroy(doomed);
  wanderer->SetParent(doomed, true);  // the same frame: it goes with its new parent
  Step();
  EXPECT_FALSE(ofWanderer.IsActive());
  EXPECT_TRUE(ofBystander.IsPlaying());
  EXPECT_GT(bystander->Transform().LocalScale().x, 1.0f);
}

TEST_F(TweenTest, KillsAllTweensOfATarget) {
  auto* group = object->AddComponent<CanvasGroup>();
  SceneObject* other = scene.CreateObject("Other");
  Tween move = tweens().Move(object->Transform(), {1, 0, 0}, 1.0f);
  Tween fade = tweens().Fade(*group, 0.0f, 1.0f);
  Tween elsewhere = tweens().Scale(other->Transform(), 2.0f, 1.0f);
  Tween free = FloatTween(1.0f, 1.0f);

  // A component stands for its own tweens: the move on the same object is left for the next call,
  // which finds that one alone because the fade is already gone.
  EXPECT_EQ(tweens().KillTweensOf(*group, true), 1);
  EXPECT_EQ(group->Alpha(), 0.0f);  // completed on the way out
  EXPECT_EQ(tweens().KillTweensOf(*object), 1);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(fade.IsActive());
  EXPECT_TRUE(elsewhere.IsActive());
  EXPECT_TRUE(free.IsActive());

  // Killing an object's tweens takes those of its components too.
  Tween fadeAgain = tweens().Fade(*group, 1.0f, 1.0f);
  EXPECT_EQ(tweens().KillTweensOf(*object), 1);
  EXPECT_FALSE(fadeAgain.IsActive());
  EXPECT_EQ(tweens().KillAll(), 2);
  EXPECT_EQ(tweens().ActiveCount(), 0);
}

TEST_F(TweenTest, KillCompleteAndAutoKill) {
  int completed = 0;
  Tween killed = FloatTween(5.0f, 1.0f).OnComplete([&] { ++completed; });
  Step();
  killed.Kill();
  EXPECT_EQ(completed, 0);
  EXPECT_LT(value, 5.0f);

  Tween finished = FloatTween(7.0f, 1.0f).OnComplete([&] { ++completed; });
  // Kill(true) finishes the tween first, even when it has not had an update yet: the end value is
  // written and OnComplete runs.
  finished.Kill(true);
  EXPECT_EQ(value, 7.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(finished.IsActive());

  // Kept after finishing: still there to be restarted, from the start value it first read.
  value = 1.0f;
  Tween kept = FloatTween(3.0f, 1.0f).SetEase(Ease::Linear).SetAutoKill(false).OnComplete([&] {
    ++completed;
  });
  Play(1.0);
  EXPECT_EQ(value, 3.0f);
  EXPECT_TRUE(kept.IsActive());
  EXPECT_TRUE(kept.IsComplete());
  EXPECT_FALSE(kept.IsPlaying());
  // Restart writes the start value at once, without waiting for an update.
  kept.Restart();
  EXPECT_EQ(value, 1.0f);
  EXPECT_TRUE(kept.IsPlaying());
  Play(1.0);
  EXPECT_EQ(value, 3.0f);
  // One from finished above and one from each of the two full runs of kept.
  EXPECT_EQ(completed, 3);

  // A kept tween retargeted after finishing plays on from where it stands.
  ASSERT_TRUE(kept.ChangeEndValue(5.0));
  tweens().Update(0.5, 0.5);
  EXPECT_NEAR(value, 4.0f, 1e-5f);
  kept.Complete();
  EXPECT_EQ(value, 5.0f);
  EXPECT_TRUE(kept.IsActive());
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
  Tween tween = FloatTween(10.0f, 1.0f).SetEase(Ease::Linear);
  tweens().Update(0.2, 0.2);
  tween.Pause();
  EXPECT_FALSE(tween.IsPlaying());
  // Time that passes during the pause is not made up later: 0.2 s before it and 0.3 s after it
  // come to half of the way, so 5.
  tweens().Update(5.0, 5.0);
  EXPECT_NEAR(value, 2.0f, 1e-5f);
  tween.Play();
  tweens().Update(0.3, 0.3);
  EXPECT_NEAR(value, 5.0f, 1e-5f);
}

TEST_F(TweenTest, UnscaledTweensPlayWhileTheGameIsPaused) {
  float scaled = 0.0f, unscaled = 0.0f;
  tweens().ToFloat([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f);
  tweens()
      .ToFloat([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f)
      .SetUnscaledTime(true);
  // Frames still run at a scale of 0, so Play(1.0) gives the unscaled tween its full second while
  // the other gets no time at all.
  engine->Time().timeScale = 0.0;
  Play(1.0);
  EXPECT_EQ(scaled, 0.0f);
  EXPECT_EQ(unscaled, 1.0f);
}

TEST_F(TweenTest, DelayedCallsFireOnceAndCanBeCancelled) {
  std::vector<std::string> calls;
  tweens().DelayedCall(0.5f, [&] { calls.push_back("half"); });
  Tween cancelled = tweens().DelayedCall(0.5f, [&] { calls.push_back("cancelled"); });
  Play(0.4);
  EXPECT_TRUE(calls.empty());
  // Killed at 0.4 s, before it is due; by 0.6 s its twin alone has fired.
  cancelled.Kill();
  Play(0.2);
  EXPECT_EQ(calls, std::vector<std::string>{"half"});
  Play(1.0);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweens) {
  float other = 0.0f;
  // Captured by reference while still empty. The killer has to be made first to come earlier in
  // the pass, so victim is assigned after the lambda that kills it exists.
  Tween victim;
  Tween follower;
  FloatTween(1.0f, 0.1f).OnUpdate([&] { victim.Kill(); }).OnComplete([&] {
    follower = tweens().DelayedCall(0.0f, [] {});
  });
  // Later in the same pass than its killer: it never runs.
  victim = tweens().ToFloat([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f);
  Play(0.1);
  EXPECT_FALSE(victim.IsActive());
  EXPECT_EQ(other, 0.0f);
  // Made during the pass: it waits for the next one.
  EXPECT_TRUE(follower.IsActive());
  Step();
  EXPECT_FALSE(follower.IsActive());
}

TEST_F(TweenTest, UiFillAndFadeStayInRange) {
  auto* image = object->AddComponent<UIImage>();
  auto* group = object->AddComponent<CanvasGroup>();
  auto* ring = object->AddComponent<ProgressRing>();
  image->SetFillAmount(0.5f);
  // The overshoot is about a tenth of the half still to be filled, so without the clamp the peak
  // would be about 1.05.
  tweens().Fill(*image, 1.0f, 1.0f).SetEase(Ease::OutBack);  // overshoots: clamped by the image
  tweens().Fade(*group, 0.25f, 1.0f).SetEase(Ease::Linear);
  tweens().Fill(*ring, 0.75f, 1.0f).SetEase(Ease::Linear);
  float highestFill = 0.0f;
  for (int i = 0; i < 10; ++i) {
    tweens().Update(0.1, 0.1);
    highestFill = std::max(highestFill, image->FillAmount());
  }
  EXPECT_EQ(highestFill, 1.0f);
  EXPECT_EQ(group->Alpha(), 0.25f);
  EXPECT_EQ(ring->Fill(), 0.75f);
}

TEST_F(TweenTest, BadArgumentsAreReportedAndMadeSafe) {
  LogCapture log;
  Tween instant = FloatTween(3.0f, -2.0f);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "float duration of -2"));
  EXPECT_EQ(instant.Duration(), 0.0f);
  Step();
  EXPECT_EQ(value, 3.0f);  // a zero duration finishes at its first update

  Tween move = tweens().Move(object->Transform(), {1, 0, 0}, 1.0f);
  // The new end has to match the kind of value the tween animates; a mismatch returns false as
  // well as logging.
  EXPECT_FALSE(move.ChangeEndValue(2.0));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "a position tween cannot take a number"));
  EXPECT_FALSE(
      tweens().PunchScale(object->Transform(), glm::vec3(1), 1.0f).ChangeEndValue(glm::vec3(2)));
  tweens().Jump(object->Transform(), {1, 0, 0}, 1.0f, 0, 1.0f);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "/Box with 0 jumps"));
  move.SetLoops(0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "0 loops"));
}

TEST_F(TweenTest, HandlesStaySafeAfterTheEngineIsGone) {
  Tween tween = FloatTween(1.0f, 1.0f);
  Tween empty;
  EXPECT_TRUE(tween.IsActive());
  EXPECT_FALSE(tween == empty);
  Tween copy = tween;
  EXPECT_TRUE(copy == tween);
  // From here on scene and object dangle and tweens() has no engine to ask, so the rest of the
  // test goes through the handles alone.
  engine.reset();
  EXPECT_FALSE(tween.IsActive());
  // Setters on a dead handle still return one to chain on, so callers need no check before each
  // call.
  tween.SetEase(Ease::Linear).SetDelay(1.0f).OnComplete([] {});
  tween.Restart();
  tween.Kill(true);
  empty.Pause();
  EXPECT_FALSE(empty.ChangeEndValue(1.0));
  EXPECT_EQ(copy.Elapsed(), 0.0f);
}

}  // namespace
}  // namespace platform
