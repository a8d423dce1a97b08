#pragma once

#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "interface/haptic_type.h"
#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/core/transform.h"
#include "platform/data/reflection.h"
#include "platform/data/required.h"
#include "platform/data/settings_asset.h"
#include "platform/motion/animation_curve.h"
#include "player/flying_item_pool.h"

class HapticManager;

// The flights of the player's batteries and coins: the pools of flying models, the arc motion,
// the gaps between consecutive items and a light haptic tap for every coin paid in. Every flight
// runs as a timed routine on this component; nothing cancels a flight once started.
class PlayerEffectsController : public platform::Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("_battareyTemplate", _battareyTemplate, platform::Required);
    v("_battareyPoolStartSize", _battareyPoolStartSize);
    v("_battareyMoveYOffsetCurve", _battareyMoveYOffsetCurve);
    v("_battareyMoveDuartion", _battareyMoveDuartion);
    v("_nextBattareyMoveOffset", _nextBattareyMoveOffset);
    v("_moneyTemplate", _moneyTemplate, platform::Required);
    v("_moneySpawnPoint", _moneySpawnPoint, platform::Required);
    v("_moneyEndPoint", _moneyEndPoint, platform::Required);
    v("_moneyPoolStartSize", _moneyPoolStartSize);
    v("_moneyEndRotation", _moneyEndRotation);
    v("_moneyScale", _moneyScale);
    v("_moneyMoveYOffset", _moneyMoveYOffset);
    v("_moneyMoveDuration", _moneyMoveDuration);
    v("_nextMovedMoneyOffset", _nextMovedMoneyOffset);
  }

  // The pools are filled when the player first appears: their start sizes are bounded.
  void CheckFields(const platform::JsonFieldReader& read) const;
  static constexpr int kMaxPoolStartSize = 1000;

  void Construct(HapticManager* hapticManager) { _hapticManager = hapticManager; }

  // Seconds between two battery flights of one load or unload.
  float NextBattareyMoveOffset() const { return _nextBattareyMoveOffset; }

  // A free item of the pool (hidden); the taker shows it.
  platform::Transform* GetBattareyPart();
  platform::Transform* GetMoveMoney();

  // The battery arc flight from start to end; callback1 runs when it starts, callback2 when it
  // has landed.
  platform::Routine BattareyMoveRoutine(platform::Transform* move, platform::Transform* start,
                                        platform::Transform* end, std::function<void()> callback1,
                                        std::function<void()> callback2);
  // The coins of one payment, flying from the player to endPoint one after another; callback
  // runs when the last has landed. A count of 1 or less still flies one coin. The caller runs it
  // as a routine on its own component.
  platform::Routine DoContribution(int count, glm::vec3 endPoint, std::function<void()> callback);
  // One collected coin stack, flying from startPoint to the player.
  void CollectMoney(platform::Transform* startPoint);
  // One coin from each of the points, all shown at once, their flights started five a frame.
  platform::Routine CollectMoney(std::vector<platform::Transform*> startPoints);

  void Vibrate(HapticType hapticType);

  const FlyingItemPool& BattareysPool() const { return _moveBattareysPool; }
  const FlyingItemPool& MoneyPool() const { return _moveMoneyPool; }

  void OnEnabled() override;

 private:
  static constexpr int kCollectedFlightsPerFrame = 5;

  platform::Routine MoveMoneyRoutine(platform::Transform* move, platform::Transform* startPoint,
                                     glm::vec3 endPosition, std::function<void()> callback);

  platform::TemplateRef _battareyTemplate;
  int _battareyPoolStartSize = 3;
  platform::AnimationCurve _battareyMoveYOffsetCurve;
  float _battareyMoveDuartion = 0.5f;
  float _nextBattareyMoveOffset = 0.2f;
  platform::TemplateRef _moneyTemplate;
  platform::Transform* _moneySpawnPoint = nullptr;
  platform::Transform* _moneyEndPoint = nullptr;
  int _moneyPoolStartSize = 3;
  glm::vec3 _moneyEndRotation{0.0f};
  glm::vec3 _moneyScale{1.0f};
  platform::AnimationCurve _moneyMoveYOffset;
  float _moneyMoveDuration = 0.5f;
  float _nextMovedMoneyOffset = 0.2f;
  HapticManager* _hapticManager = nullptr;
  FlyingItemPool _moveBattareysPool;
  FlyingItemPool _moveMoneyPool;
  bool _poolsBuilt = false;
};
