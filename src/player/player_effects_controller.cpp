/*
 * Lends out pooled battery and coin models and flies them along arcs. Batteries go through
 * ArcFlight with actions supplied by the caller, while coins use a routine here that also shows,
 * hides and reparents them. Both pools are built on the first enabling, which has to happen before
 * a model is requested. A payment and a collection differ in pacing: the first spaces its coins by
 * seconds, the second by frames.
 */
#include "player/player_effects_controller.h"

#include <string>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "interface/haptic_manager.h"
#include "platform/core/mathf.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "player/arc_flight.h"

// Both bounds are allowed: 0 and 1000 pass, -1 and 1001 are rejected.
void PlayerEffectsController::CheckFields(const platform::JsonFieldReader& read) const {
  const std::pair<const char*, int> sizes[] = {{"_battareyPoolStartSize", _battareyPoolStartSize},
                                               {"_moneyPoolStartSize", _moneyPoolStartSize}};
  for (const auto& [field, size] : sizes)
    if (size < 0 || size > kMaxPoolStartSize)
      read.Reject(field, "must be from 0 to " + std::to_string(kMaxPoolStartSize) + ", not " +
                             std::to_string(size));
}

void PlayerEffectsController::OnEnabled() {
  // The pools live with the player: a second enabling keeps the copies made by the first.
  if (_poolsBuilt) return;
  _poolsBuilt = true;
  // Replaces the ownerless default pool, which can't create copies. Colliders are switched off on
  // each copy, so a flying battery doesn't collide with anything.
  _moveBattareysPool = FlyingItemPool(_battareyTemplate, *this, [](platform::Transform& item) {
    for (platform::Collider* collider :
         item.Object().GetComponentsInChildren<platform::Collider>(true))
      collider->SetEnabled(false);
  });
  // Copied so that the callback, which the pool keeps for later copies, doesn't need to reach back
  // into this component.
  const glm::vec3 scale = _moneyScale;
  _moveMoneyPool = FlyingItemPool(
      _moneyTemplate, *this, [scale](platform::Transform& item) { item.SetLocalScale(scale); });
  _moveBattareysPool.Fill(_battareyPoolStartSize);
  _moveMoneyPool.Fill(_moneyPoolStartSize);
}

platform::Transform* PlayerEffectsController::GetBattareyPart() { return _moveBattareysPool.Get(); }

platform::Transform* PlayerEffectsController::GetMoveMoney() { return _moveMoneyPool.Get(); }

platform::Routine PlayerEffectsController::BattareyMoveRoutine(platform::Transform* move,
                                                               platform::Transform* start,
                                                               platform::Transform* end,
                                                               std::function<void()> callback1,
                                                               std::function<void()> callback2) {
  return ArcFlight(Time(), move, start, end, _battareyMoveDuartion, _battareyMoveYOffsetCurve,
                   std::move(callback1), std::move(callback2));
}

platform::Routine PlayerEffectsController::MoveMoneyRoutine(platform::Transform* move,
                                                            platform::Transform* startPoint,
                                                            glm::vec3 endPosition,
                                                            std::function<void()> callback) {
  // Tokens are taken before the first wait, as either object may be destroyed between frames.
  const std::weak_ptr<void> moveAlive = move->Object().Lifetime();
  const std::weak_ptr<void> startAlive = startPoint->Object().Lifetime();
  // Sharing the start point's parent and local pose makes the coin appear exactly where that point
  // is.
  move->Object().SetParent(startPoint->Object().Parent(), false);
  move->SetLocalPosition(startPoint->LocalPosition());
  move->SetLocalRotation(startPoint->LocalRotation());
  move->Object().SetActive(true);
  // The field holds Euler angles in degrees, while the quaternion constructor takes radians.
  const glm::quat endRotation(glm::radians(_moneyEndRotation));
  double elapsed = 0.0;
  while (elapsed < _moneyMoveDuration) {
    if (startAlive.expired() || moveAlive.expired()) co_return;
    elapsed += Time().deltaTime;
    const float t = static_cast<float>(elapsed / _moneyMoveDuration);
    // The start is read anew each frame, but endPosition is a fixed point: the coin doesn't follow
    // a target that moves after takeoff.
    const glm::vec3 from = startPoint->Position();
    move->SetPosition(from + (endPosition - from) * platform::Clamp01(t) +
                      glm::vec3(0.0f, 1.0f, 0.0f) * _moneyMoveYOffset.Evaluate(t));
    move->SetRotation(NormalizedLerp(startPoint->Rotation(), endRotation, t));
    co_await platform::NextFrame();
  }
  // Hiding frees the coin for the pool. Reparenting it to the player keeps it from staying under
  // the start point's parent.
  move->Object().SetActive(false);
  move->Object().SetParent(&Object(), false);
  if (callback) callback();
}

platform::Routine PlayerEffectsController::DoContribution(int count, glm::vec3 endPoint,
                                                          std::function<void()> callback) {
  for (int i = 0;; ++i) {
    // With a count of 3, i = 0 and 1 launch and wait for the gap, and i = 2 is the last. With 0, i
    // = 0 already passes the test, so one coin flies.
    const bool last = i >= count - 1;
    platform::RoutineHandle flight = StartRoutine(MoveMoneyRoutine(
        GetMoveMoney(), _moneySpawnPoint, endPoint, [this] { Vibrate(HapticType::LightImpact); }));
    if (!last) {
      co_await platform::Seconds(_nextMovedMoneyOffset);
      continue;
    }
    // Waiting for the last flight is enough, as all last equally long and it started last. Three
    // coins with a 0.2 s gap and 0.5 s flights finish after about 0.9 s.
    co_await platform::WaitFor(flight);
    if (callback) callback();
    co_return;
  }
}

void PlayerEffectsController::CollectMoney(platform::Transform* startPoint) {
  if (!startPoint) return;
  StartRoutine(MoveMoneyRoutine(GetMoveMoney(), startPoint, _moneyEndPoint->Position(), nullptr));
}

// The list is taken by value because the routine still reads it after its waits.
platform::Routine PlayerEffectsController::CollectMoney(
    std::vector<platform::Transform*> startPoints) {
  if (startPoints.empty()) co_return;
  // Every coin shows at once where the register's cash models stood.
  std::vector<platform::Transform*> coins;
  for (platform::Transform* point : startPoints) {
    platform::Transform* coin = GetMoveMoney();
    coin->Object().SetParent(point->Object().Parent(), false);
    coin->SetLocalPosition(point->LocalPosition());
    coin->SetLocalRotation(point->LocalRotation());
    // Must happen inside this loop: the pool returns the first hidden item, so a coin left hidden
    // would be handed out again for the next point.
    coin->Object().SetActive(true);
    coins.push_back(coin);
  }
  for (std::size_t i = 0; i < startPoints.size(); ++i) {
    StartRoutine(MoveMoneyRoutine(coins[i], startPoints[i], _moneyEndPoint->Position(), nullptr));
    // Twelve points start as five, five and two, with a frame between the groups.
    if ((i + 1) % kCollectedFlightsPerFrame == 0) co_await platform::NextFrame();
  }
  // The flights aren't awaited, so this routine can end while coins are still in the air.
  co_await platform::NextFrame();
}

void PlayerEffectsController::Vibrate(HapticType hapticType) {
  _hapticManager->Vibrate(hapticType);
}
