/*
 * Exercises an event together with the tokens its subscriptions return: call order and arguments,
 * the ways a token ends its subscription, and changes made to the subscriptions in the middle of a
 * raise. Handlers write to a local vector or counter, and the expectations compare that record.
 * The tokens are held in named variables because destroying one drops its handler, so a discarded
 * result would leave nothing to raise.
 */
#include "platform/core/event.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace platform {
namespace {

using ::testing::ElementsAre;

TEST(EventTest, HandlersRunInSubscriptionOrderWithTheArguments) {
  Event<int, const std::string&> event;
  std::vector<std::string> calls;
  Subscription a = event.Subscribe(
      [&](int n, const std::string& s) { calls.push_back("a" + std::to_string(n) + s); });
  Subscription b = event.Subscribe(
      [&](int n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); });
  event.Raise(1, "x");
  event.Raise(2, "y");
  EXPECT_THAT(calls, ElementsAre("a1x", "b1x", "a2y", "b2y"));
}

TEST(EventTest, TokenUnsubscribesOnResetAndOnDestruction) {
  Event<> event;
  std::vector<char> calls;
  Subscription a = event.Subscribe([&] { calls.push_back('a'); });
  auto b = std::make_unique<Subscription>(event.Subscribe([&] { calls.push_back('b'); }));
  Subscription c = event.Subscribe([&] { calls.push_back('c'); });
  a.Reset();
  EXPECT_FALSE(a.Active());
  // Lowercase reset belongs to the unique_ptr, so this destroys the token and tests its
  // destructor, while a.Reset() above tested the explicit call.
  b.reset();
  EXPECT_TRUE(c.Active());
  event.Raise();
  EXPECT_THAT(calls, ElementsAre('c'));
  EXPECT_EQ(event.HandlerCount(), 1u);
  a.Reset();  // again: harmless
}

TEST(EventTest, MovedTokenKeepsTheSubscription) {
  Event<> event;
  int first = 0;
  int second = 0;
  Subscription moved = event.Subscribe([&] { ++first; });
  Subscription target = std::move(moved);
  moved.Reset();  // the moved-from token owns nothing
  event.Raise();
  EXPECT_EQ(first, 1);

  // Assigning over a live token ends its old subscription.
  target = event.Subscribe([&] { ++second; });
  event.Raise();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(event.HandlerCount(), 1u);
}

TEST(EventTest, UnsubscribingDuringARaise) {
  Event<> event;
  std::vector<char> calls;
  // Declared ahead of a so that its lambda can capture b, yet assigned after a has subscribed,
  // which puts a first in the call order.
  Subscription b;
  Subscription a = event.Subscribe([&] {
    calls.push_back('a');
    b.Reset();  // b has not run yet in this raise: it does not
  });
  b = event.Subscribe([&] { calls.push_back('b'); });
  Subscription self;
  self = event.Subscribe([&] {
    calls.push_back('s');
    self.Reset();  // ends its own subscription while it runs
  });
  Subscription d = event.Subscribe([&] { calls.push_back('d'); });
  // The first raise gives a, s, d; by the second, b and self are gone, leaving a, d.
  event.Raise();
  event.Raise();
  EXPECT_THAT(calls, ElementsAre('a', 's', 'd', 'a', 'd'));
}

TEST(EventTest, HandlerAddedDuringARaiseRunsFromTheNextRaise) {
  Event<> event;
  std::vector<char> calls;
  std::vector<Subscription> added;
  Subscription a = event.Subscribe([&] {
    calls.push_back('a');
    // The check stops later raises from adding more handlers, and the vector keeps the new token
    // alive after this lambda returns.
    if (added.empty()) added.push_back(event.Subscribe([&] { calls.push_back('n'); }));
  });
  event.Raise();
  EXPECT_THAT(calls, ElementsAre('a'));
  event.Raise();
  EXPECT_THAT(calls, ElementsAre('a', 'a', 'n'));
}

TEST(EventTest, TokenOutlivingTheEventIsHarmless) {
  Subscription outlives;
  {
    Event<int> event;
    outlives = event.Subscribe([](int) {});
    EXPECT_TRUE(outlives.Active());
  }
  EXPECT_FALSE(outlives.Active());
  outlives.Reset();
}

TEST(EventTest, ClearRemovesEveryHandler) {
  Event<> event;
  int calls = 0;
  Subscription a = event.Subscribe([&] { ++calls; });
  event.Clear();
  event.Raise();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(event.HandlerCount(), 0u);
  // Clear has already removed this token's handler, so the reset must leave the event able to take
  // new subscriptions.
  a.Reset();
  Subscription b = event.Subscribe([&] { ++calls; });
  event.Raise();
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace platform
