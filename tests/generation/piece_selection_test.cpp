/*
 * Checks the rule that picks a template for a position on the track or for a level number. Restart
 * sets the seed, then Choose answers for a position counted from 1 and keeps the answers in map,
 * filling the earlier positions first when a later one is asked. For a given seed and lists an
 * answer must therefore depend on the position alone. The Level variant walks the list in order,
 * while the Default variant draws from a random stream of its own.
 */
#include "generation/piece_selection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/random.h"

namespace Rodizirezar::Core {
namespace {

using platform::TemplateRef;

const std::vector<TemplateRef> kABC{{"A"}, {"B"}, {"C"}};

// Both ends are included, so with from = 1 the answer for position k is at index k - 1. A null
// answer is written as "none".
std::vector<std::string> Answers(PieceSelection& selection, int from, int to,
                                 const std::vector<TemplateRef>& regular,
                                 const std::vector<SpecialPiece>& special = {}) {
  std::vector<std::string> out;
  for (int k = from; k <= to; ++k) {
    const TemplateRef* answer = selection.Choose(k, regular, special);
    out.push_back(answer ? answer->name : "none");
  }
  return out;
}

TEST(PieceSelectionTest, LevelsTakeTheListInOrderThenTheLeastRecentlyUsed) {
  PieceSelection levels(PieceSelection::Variant::Level);
  levels.Restart(501);
  // After A, B and C have been used once, A is the one used longest ago, so level 4 takes it
  // again.
  EXPECT_EQ(Answers(levels, 1, 4, kABC), (std::vector<std::string>{"A", "B", "C", "A"}));
}

TEST(PieceSelectionTest, SpecialPiecesAreTheOnlyCandidatesWhenDue) {
  struct Case {
    int repeat;
    std::vector<int> dueAt;
  };
  for (const Case& c : {Case{3, {5, 8, 11}}, Case{0, {5}}}) {
    PieceSelection levels(PieceSelection::Variant::Level);
    levels.Restart(501);
    // First due at level 5 and then every c.repeat levels: 3 gives 5, 8 and 11 within the twelve
    // asked. A repeat of 0 means once only.
    const std::vector<SpecialPiece> special{{{"S"}, 5, c.repeat}};
    const auto answers = Answers(levels, 1, 12, kABC, special);
    for (int k = 1; k <= 12; ++k) {
      const bool due = std::find(c.dueAt.begin(), c.dueAt.end(), k) != c.dueAt.end();
      // Checked in both directions: S must appear at each due level and at none of the others.
      EXPECT_EQ(answers[k - 1] == "S", due) << "repeat " << c.repeat << ", level " << k;
    }
  }
  // Two specials due together compete: each is chosen once before either repeats.
  PieceSelection both(PieceSelection::Variant::Level);
  both.Restart(501);
  const auto answers = Answers(both, 1, 6, kABC, {{{"S"}, 5, 1}, {{"T"}, 5, 1}});
  EXPECT_EQ(answers[4], "S");
  EXPECT_EQ(answers[5], "T");
}

TEST(PieceSelectionTest, AnAnswerDoesNotDependOnWhatWasAskedBefore) {
  for (auto variant : {PieceSelection::Variant::Level, PieceSelection::Variant::Default}) {
    PieceSelection inOrder(variant), farFirst(variant);
    inOrder.Restart(7);
    farFirst.Restart(7);
    const auto expected = Answers(inOrder, 1, 10, kABC);
    // Asking for 10 first makes the selection work out 1 to 9 on the way. The later requests for 4
    // and 10 must then match the answers found step by step, at indices 3 and 9.
    ASSERT_NE(farFirst.Choose(10, kABC, {}), nullptr);
    EXPECT_EQ(farFirst.Choose(4, kABC, {})->name, expected[3]);
    EXPECT_EQ(farFirst.Choose(10, kABC, {})->name, expected[9]);
  }
}

TEST(PieceSelectionTest, APrivateStreamRepeatsForTheSameSeedAndLeavesTheGlobalOneAlone) {
  const std::vector<TemplateRef> many{{"A"}, {"B"}, {"C"}, {"D"}, {"E"}, {"F"}};
  platform::Random::InitState(42);
  const float globalFirst = platform::Random::Value();
  // Seeded again so that the next global value should equal globalFirst. A single draw from the
  // global stream by the selections below would shift it and fail the check after them.
  platform::Random::InitState(42);

  PieceSelection one(PieceSelection::Variant::Default), two(PieceSelection::Variant::Default);
  one.Restart(3);
  two.Restart(3);
  const auto first = Answers(one, 1, 40, many);
  const auto second = Answers(two, 1, 40, many);
  EXPECT_EQ(first, second);
  EXPECT_EQ(platform::Random::Value(), globalFirst);

  PieceSelection other(PieceSelection::Variant::Default);
  other.Restart(4);
  // Compared over 40 positions and not just the first few, because two seeds may well agree on a
  // short stretch.
  EXPECT_NE(Answers(other, 1, 40, many), first);
  // The default rule never repeats a template while another was never chosen.
  EXPECT_EQ(std::set<std::string>(first.begin(), first.begin() + 6).size(), 6u);
}

// A high saved level: the first request fills every level before it, as asking level by level
// would have.
TEST(PieceSelectionTest, AFarLevelIsAnsweredAsIfEveryLevelBeforeItWasAsked) {
  const std::vector<SpecialPiece> castle{{{"Castle"}, 4, 4}};
  PieceSelection direct(PieceSelection::Variant::Level), stepwise(PieceSelection::Variant::Level);
  direct.Restart(501);
  stepwise.Restart(501);
  const TemplateRef* far = direct.Choose(25000, kABC, castle);
  ASSERT_NE(far, nullptr);
  // Stops at 24999, so that the last level is asked in the comparison below.
  for (int level = 1; level < 25000; ++level) stepwise.Choose(level, kABC, castle);
  EXPECT_EQ(far->name, stepwise.Choose(25000, kABC, castle)->name);
  // Level 25000 is itself a castle level (4 + 4 * 6249), so the names alone say little about the
  // regular choices; comparing the whole maps covers every level before it.
  EXPECT_EQ(direct.map, stepwise.map);
}

TEST(PieceSelectionTest, ImpossiblePositionsAndEmptyListsAnswerNoneWithAWarning) {
  platform::LogCapture log;
  PieceSelection selection(PieceSelection::Variant::Default);
  selection.Restart(1);
  EXPECT_EQ(selection.Choose(0, kABC, {}), nullptr);
  EXPECT_EQ(selection.Choose(-3, kABC, {}), nullptr);
  EXPECT_EQ(selection.Choose(PieceSelection::kMaxStep + 1, kABC, {}), nullptr);
  EXPECT_TRUE(selection.map.empty()) << "a refused position computes nothing";
  ASSERT_NE(selection.Choose(10, kABC, {}), nullptr);
  // Ten positions are answered by now, so kMaxStep + 10 is the furthest allowed and this is one
  // beyond it. The limit bounds the work of one request, not the position itself.
  EXPECT_EQ(selection.Choose(PieceSelection::kMaxStep + 11, kABC, {}), nullptr);
  EXPECT_EQ(selection.map.size(), 10u) << "the bound counts from the answered positions";
  // Forgets the ten answers, otherwise position 1 would be answered from memory despite the empty
  // lists.
  selection.Restart(1);

  // This refusal is not kept as the answer for position 1: the same position asked again below,
  // with a special due, gives S.
  EXPECT_EQ(selection.Choose(1, {}, {}), nullptr);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "no template to choose from"));
  // A special due at 1 still answers there; position 2 has nothing.
  EXPECT_EQ(selection.Choose(1, {}, {{{"S"}, 1, 0}})->name, "S");
  EXPECT_EQ(selection.Choose(2, {}, {{{"S"}, 1, 0}}), nullptr);
}

}  // namespace
}  // namespace Rodizirezar::Core
