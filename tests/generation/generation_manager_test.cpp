/*
 * Lays out chains of track pieces in a level scene and checks where they land, what the collector
 * holds and how modifier components change the run. MakeTrack puts collector, provider, generator
 * and manager on one object; a test then calls Generate itself or lets Step run a frame for the
 * modifiers, and reads the result from the manager's end point and the collector. The camera
 * target lives in the hub and outlasts the level scenes, so a test that opens several tracks calls
 * CloseLevel before opening the next one.
 */
#include "generation/generation_manager.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "generation/collector_modifiers.h"
#include "generation/generation_modifiers.h"
#include "generation/generation_fixture.h"
#include "platform/core/log.h"
#include "support/set_field.h"

namespace Rodizirezar::Core::test {
namespace {

using platform::SceneObject;
using platform::TemplateRef;
using test_support::SetField;

const TemplateRef kStraight{"TrackStraight"};  // 10 long, ends straight ahead
const TemplateRef kBend{"TrackBendLeft"};      // 8 long, ends turned 20 degrees to the left
const TemplateRef kLamp{"TrackLamp"};          // no length

class GenerationManagerTest : public GenerationFixture {
 protected:
  // Non-owning pointers into the level scene, so a Track must not be used after CloseLevel has
  // unloaded that scene.
  struct Track {
    SceneObject* object;
    GenerationManager* manager;
    DefaultGenerator* generator;
    DefaultCollector* collector;
  };
  // A track at `at` whose provider takes the pieces in turn; `more` adds components to it.
  Track MakeTrack(std::vector<TemplateRef> pieces, glm::vec3 at = {0, 0, 0},
                  std::function<void(SceneObject&)> more = {}) {
    Track track{};
    OpenLevel([&](platform::Scene& scene) {
      track.object = scene.CreateObject("Track");
      track.object->Transform().SetPosition(at);
      track.collector = track.object->AddComponent<DefaultCollector>();
      auto* provider = track.object->AddComponent<DefaultProvider>();
      provider->pieces = std::move(pieces);
      // With this set the same level gives the same track, so tests with several kinds of piece
      // see a repeatable order.
      provider->KeepSameLevels = true;
      track.generator = track.object->AddComponent<DefaultGenerator>();
      track.manager = track.object->AddComponent<GenerationManager>();
      track.manager->SetProvider(provider);
      // Runs last but still inside the build function, so fields a test sets on its modifiers are
      // in place before the components start, and the manager is already on the object.
      if (more) more(*track.object);
    });
    return track;
  }
  static glm::vec3 EndingOf(SceneObject* piece) {
    return IntervalOf(*piece).Ending->Position();
  }
};

TEST_F(GenerationManagerTest, PiecesChainFromTheGeneratorWithEventsAroundEach) {
  Track track = MakeTrack({kStraight}, {3, 0, 4});
  int before = 0;
  std::vector<SceneObject*> made;
  auto a = track.manager->OnBeforeGenerate.Subscribe([&] { ++before; });
  auto b = track.manager->OnGenerate.Subscribe([&](SceneObject* piece) { made.push_back(piece); });
  track.manager->Generate(3);
  EXPECT_EQ(before, 3);
  ASSERT_EQ(made.size(), 3u);
  EXPECT_NEAR(glm::distance(IntervalOf(*made[0]).Beginning->Position(), glm::vec3(3, 0, 4)), 0, 1e-4);
  EXPECT_NEAR(glm::distance(IntervalOf(*made[1]).Beginning->Position(), EndingOf(made[0])), 0, 1e-4);
  // The track starts at z = 4 and three straight pieces add 10 each, which gives 34; x stays at 3.
  EXPECT_NEAR(glm::distance(track.manager->EndPoint().Position(), glm::vec3(3, 0, 34)), 0, 1e-4);
  EXPECT_EQ(&made[2]->Parent()->Transform(), track.manager->Root());
}

TEST_F(GenerationManagerTest, ATrackTurnsWithItsPieces) {
  Track track = MakeTrack({kBend});
  track.manager->Generate(3);
  const auto& pieces = track.collector->Collection();
  ASSERT_EQ(pieces.size(), 3u);
  const glm::vec3 forward = track.manager->EndPoint().Forward();
  // atan2(x, z) measures the heading from straight ahead (+z), with left negative, so three bends
  // of 20 degrees add up to -60. A piece attached by position alone, without taking over the turn,
  // would leave this at a smaller angle.
  EXPECT_NEAR(glm::degrees(std::atan2(forward.x, forward.z)), -60.0f, 1e-3);
  EXPECT_NEAR(glm::distance(IntervalOf(*pieces[2].Get()).Beginning->Position(),
                            EndingOf(pieces[1].Get())), 0, 1e-4);
}

TEST_F(GenerationManagerTest, AGoneLastPieceLeavesTheEndWhereItWas) {
  Track track = MakeTrack({kStraight});
  track.manager->Generate(2);
  const glm::vec3 end = track.manager->EndPoint().Position();
  // Two straight pieces end at z = 20. With the last one gone the remaining piece ends at 10, but
  // the end point has to stay at 20, so the track keeps a gap and does not fill the place again.
  track.manager->ClearLast();
  Step();
  // The end point is no longer a child of the destroyed piece; the next piece attaches there.
  EXPECT_NEAR(glm::distance(track.manager->EndPoint().Position(), end), 0, 1e-4);
  track.manager->Generate();
  EXPECT_NEAR(glm::distance(IntervalOf(*track.collector->LastCollectedEntity()).Beginning->Position(), end), 0, 1e-4);
}

TEST_F(GenerationManagerTest, ResettingRestartsAtTheGeneratorWithoutMovingLivePieces) {
  Track track = MakeTrack({kStraight, kBend});
  track.manager->Generate(2);
  SceneObject* last = track.collector->LastCollectedEntity();
  const glm::vec3 lastEnding = EndingOf(last);
  // The end point sits at the last piece's ending until now. The reset has to take it back to the
  // generator at the origin without dragging the piece along, hence the check on the piece's own
  // ending first.
  track.manager->ResetGeneration();
  EXPECT_NEAR(glm::distance(EndingOf(last), lastEnding), 0, 1e-4);
  EXPECT_NEAR(glm::length(track.manager->EndPoint().Position()), 0, 1e-4);
  SceneObject* first = track.manager->Generate(kStraight);
  EXPECT_NEAR(glm::length(IntervalOf(*first).Beginning->Position()), 0, 1e-4);
}

TEST_F(GenerationManagerTest, CollectorsClearOnlyWhatTheyHold) {
  Track track = MakeTrack({kStraight});
  track.collector->ClearFirst();  // empty: nothing happens
  track.manager->Generate(2);
  SceneObject* stranger = track.object->Scene()->CreateObject("Stranger");
  // The collector does not hold this object, so the call must leave it alone. The frame that
  // follows gives a wrongly requested destruction time to show in the Find below.
  track.manager->Clear(stranger);
  Step();
  EXPECT_EQ(track.collector->Collection().size(), 2u);
  EXPECT_NE(track.object->Scene()->Find("/Stranger"), nullptr);
  track.manager->Clear();
  EXPECT_TRUE(track.collector->Collection().empty());
  // Both pieces count as cleared; the refused stranger and the early ClearFirst on an empty
  // collection do not.
  EXPECT_EQ(track.collector->ClearedCount(), 2);
}

TEST_F(GenerationManagerTest, StartAndFinishPiecesFrameTheTrack) {
  Track track = MakeTrack({kStraight}, {}, [](SceneObject& object) {
    auto* start = object.AddComponent<StartObjectGenerationManagerModifier>();
    SetField(*start, "_template", kLamp);
    auto* finish = object.AddComponent<FinishObjectGenerationManagerModifier>();
    SetField(*finish, "_template", kBend);
    object.AddComponent<EndlessGenerationManagerModifier>();
  });
  // The first call places the start piece and then a regular one, the second call only a regular
  // one, which makes three pieces from two calls. No frame is stepped here, so the endless
  // modifier adds none of its own.
  track.manager->Generate();
  track.manager->Generate();
  const auto& pieces = track.collector->Collection();
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[0].Get()->GetComponent<platform::PooledObject>()->TemplateName(), "TrackLamp");
  EXPECT_EQ(pieces[1].Get()->GetComponent<platform::PooledObject>()->TemplateName(), "TrackStraight");
  // Placing the finish piece also switches the endless modifier off, which keeps the track from
  // growing past its finish.
  track.object->GetComponent<FinishObjectGenerationManagerModifier>()->Generate();
  EXPECT_FALSE(track.object->GetComponent<EndlessGenerationManagerModifier>()->Enabled());
}

TEST_F(GenerationManagerTest, TheEndlessTrackKeepsAheadOfItsTargetAndNeverHangs) {
  // With 45 asked for, straight pieces end at 10, 20, 30, 40 and 50, and the fifth is the first to
  // reach far enough. A lamp leaves the end point where it was, so filling until the distance is
  // reached would never finish; one piece is made and the frame ends.
  struct Case {
    std::vector<TemplateRef> pieces;
    bool follow;
    int expected;  // pieces after one frame
  };
  // Long pieces: as many as reach 45 ahead. Pieces of no length, or no target: one frame ends.
  for (const Case& c : {Case{{kStraight}, true, 5}, Case{{kLamp}, true, 1},
                        Case{{}, true, 0}, Case{{kStraight}, false, 0}}) {
    Track track = MakeTrack(c.pieces, {}, [](SceneObject& object) {
      SetField(*object.AddComponent<EndlessGenerationManagerModifier>(), "_distance", 45.0f);
    });
    if (c.follow) Follow(*track.object->Scene(), {0, 0, 0});
    else cameraTarget->Target = nullptr;
    platform::LogCapture log;
    Step();
    EXPECT_EQ(track.collector->Collection().size(), static_cast<std::size_t>(c.expected))
        << c.pieces.size() << " kinds of piece, following: " << c.follow;
    CloseLevel();
  }
}

TEST_F(GenerationManagerTest, TheWorldMovesBackAroundTheOriginFarOut) {
  Track track = MakeTrack({kStraight}, {}, [](SceneObject& object) {
    SetField(*object.AddComponent<EndlessGenerationManagerModifier>(), "_recenterDistance", 100.0f);
  });
  SceneObject* runner = Follow(*track.object->Scene(), {0, 0, 0});
  // The runner is still at the origin, so this frame only lays track; the count of 1 at the end
  // shows that it did not move the world.
  Step();
  runner->Transform().SetPosition({0, 0, 130});
  // Taken before the move, because the distance from runner to track end has to survive it while
  // both positions change.
  const glm::vec3 endAhead = track.manager->EndPoint().Position() - runner->Transform().Position();
  Step();
  EXPECT_NEAR(glm::length(runner->Transform().Position()), 0, 1e-4);
  // The runner is back at 0, so the end's z is now its distance ahead. It may have grown, since
  // the same frame can also add pieces, which is why this is a lower bound and not an equality.
  EXPECT_GT(glm::dot(track.manager->EndPoint().Position(), glm::vec3(0, 0, 1)), endAhead.z - 1e-3f);
  EXPECT_EQ(track.object->GetComponent<EndlessGenerationManagerModifier>()->Recentred(), 1);
}

// After the world has moved, a track whose pieces are all gone goes on from where its last one
// ended, in the moved coordinates.
TEST_F(GenerationManagerTest, AfterTheWorldMovedATrackWithNoPieceLeftGoesOnFromItsLastEnding) {
  Track track = MakeTrack({kStraight}, {0, 0, 90}, [](SceneObject& object) {
    auto* endless = object.AddComponent<EndlessGenerationManagerModifier>();
    SetField(*endless, "_recenterDistance", 100.0f);
    SetField(*endless, "_distance", 30.0f);
  });
  track.manager->Generate(6);  // from 90 to 150
  SceneObject* runner = Follow(*track.object->Scene(), {0, 0, 101});
  Step();  // moved back by 101: the runner at 0, the track from -11 to 49, far enough ahead
  ASSERT_EQ(track.object->GetComponent<EndlessGenerationManagerModifier>()->Recentred(), 1);
  ASSERT_EQ(track.collector->Collection().size(), 6u);
  // With all pieces gone only the remembered ending tells where to go on. It has to have moved by
  // the same 101 as the pieces, from 150 to 49.
  track.collector->Clear();
  // From 20 the ending at 49 is only 29 ahead, just under the 30 asked for, so one piece is made,
  // from 49 to 59. An ending left in the old coordinates would look 130 ahead and nothing would be
  // made.
  runner->Transform().SetPosition({0, 0, 20});
  Step();
  ASSERT_FALSE(track.collector->Collection().empty());
  SceneObject* next = track.collector->Collection().front().Get();
  EXPECT_NEAR(glm::distance(IntervalOf(*next).Beginning->Position(), glm::vec3(0, 0, 49)), 0, 1e-3);
  EXPECT_NEAR(track.manager->EndPoint().Position().z, 59.0f, 1e-3);
}

TEST_F(GenerationManagerTest, CollectorModifiersTrimByCountAndDistance) {
  Track track = MakeTrack({kStraight}, {}, [](SceneObject& object) {
    object.AddComponent<CountBasedCollectorModifier>()->SetMaxCount(-4);
  });
  track.manager->Generate(3);
  // The trimming happens in the frame, not in Generate, so the three pieces exist until here.
  Step();
  EXPECT_TRUE(track.collector->Collection().empty()) << "a negative count holds nothing";
  CloseLevel();

  Track far = MakeTrack({kStraight}, {}, [](SceneObject& object) {
    object.AddComponent<DistanceBasedCollectorModifier>()->SetDistance(40.0f);
  });
  far.manager->Generate(8);  // pivots at z = 0, 10, ..., 70
  // The limit is 75 - 40 = 35: the pivots at 10, 20 and 30 lie behind it and go, and the one at 40
  // is the first to stay. The pivot at 0 is the piece destroyed by hand below.
  Follow(*far.object->Scene(), {0, 0, 75});
  // A first piece destroyed elsewhere does not stop the trimming.
  engine->Destroy(far.collector->FirstCollectedEntity());
  Step();
  ASSERT_FALSE(far.collector->Collection().empty());
  EXPECT_NEAR(far.collector->FirstCollectedEntity()->Transform().Position().z, 40.0f, 1e-3);
  EXPECT_EQ(far.object->GetComponent<DistanceBasedCollectorModifier>()->Distance(), 40.0f);
  // The setter caps the distance at 10000, while the 40 set earlier came back unchanged.
  far.object->GetComponent<DistanceBasedCollectorModifier>()->SetDistance(20000.0f);
  EXPECT_EQ(far.object->GetComponent<DistanceBasedCollectorModifier>()->Distance(), 10000.0f);
}

TEST_F(GenerationManagerTest, AManagerWithoutAGeneratorSaysSoAndMakesNothing) {
  platform::LogCapture log;
  GenerationManager* manager = nullptr;
  OpenLevel([&](platform::Scene& scene) {
    manager = scene.CreateObject("Lonely")->AddComponent<GenerationManager>();
  });
  // Both forms of Generate have to cope with the absence: this one returns without a piece, and
  // the one that names a template answers nullptr.
  manager->Generate(2);
  EXPECT_EQ(manager->Generate(kStraight), nullptr);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "needs a generator"));
}

}  // namespace
}  // namespace Rodizirezar::Core::test
