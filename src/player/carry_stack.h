#pragma once

#include <functional>
#include <vector>

#include "platform/core/routine.h"
#include "platform/core/transform.h"

namespace platform {
class Component;
}

class BasePowerPlant;

// The stack of batteries a carrier (the player, a helper) has on its back: carry slots, bottom
// first, a shown slot holding a battery (its first child is the battery model). Batteries come
// one at a time from a plant's stock and go to an end point, each along an arc flight, and the
// count changes as a flight starts, not as it lands: a slot is shown, its model hidden, while a
// battery flies to it.
//
// A carrier owns one as a member, forwards its slot field to it and runs its routines; what
// differs between carriers (the flights, the gap between them, what an event of the load shows)
// it tells through Carrier.
class CarryStack {
 public:
  class Carrier {
   public:
    // The most batteries the stack may hold now.
    virtual int CarryLimit() const = 0;
    // A free flying battery, hidden.
    virtual platform::Transform* FlyingBattery() = 0;
    // Starts the arc flight of `part` from `from` to `to`: `onStart` runs at once, `onEnd` once
    // it has landed.
    virtual void Fly(platform::Transform* part, platform::Transform* from, platform::Transform* to,
                     std::function<void()> onStart, std::function<void()> onEnd) = 0;
    // Seconds between two flights of one load or hand-over.
    virtual float FlightGap() const = 0;
    // One battery more is carried, in its flight's start.
    virtual void OnPickedUp() {}
    // A load ended: the plant has no battery shown, or the stack is full.
    virtual void OnLoadEnded() {}
    // The gap after one battery of a hand-over has passed.
    virtual void OnHandedOne() {}
    // Every battery of a hand-over is on its way.
    virtual void OnHandedOver() {}

   protected:
    ~Carrier() = default;
  };

  // `owner`: the carrier's component; flying batteries go back under its object.
  CarryStack(platform::Component& owner, Carrier& carrier) : _owner(&owner), _carrier(&carrier) {}

  template <class V>
  void VisitFields(V& v) {
    v("_baggage", _baggage);
  }

  const std::vector<platform::Transform*>& Slots() const { return _baggage; }
  // At least one slot, and a slot in every entry.
  bool HasSlots() const;
  // Batteries carried now.
  int Capacity() const { return _currentCapacity; }

  // Carries nothing: the count 0 and every slot hidden.
  void Empty();

  // The load from one plant, as a routine of the carrier: a battery every FlightGap seconds,
  // until the plant shows none or the stack holds CarryLimit, wherever the carrier goes.
  platform::Routine Load(BasePowerPlant* plant);
  // Takes up to count batteries off the top for the storage, into `slots`; returns how many.
  // The count drops at once; the slots stay shown until their flights start.
  int Take(int count, std::vector<platform::Transform*>& slots);
  // Flies the taken batteries to endPoint, in the order taken, a gap apart, as a routine of the
  // carrier, running `landed` (if any) as each lands; it ends after the gap that follows the
  // last one.
  platform::Routine HandOver(std::vector<platform::Transform*> slots,
                             platform::Transform* endPoint, std::function<void()> landed = {});

 private:
  // The first hidden slot; the last when every slot is shown, so that the surplus aims at it.
  platform::Transform* FreeSlot() const;

  platform::Component* _owner;
  Carrier* _carrier;
  std::vector<platform::Transform*> _baggage;
  int _currentCapacity = 0;
};
