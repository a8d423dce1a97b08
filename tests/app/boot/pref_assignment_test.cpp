// The command line's --pref KEY=VALUE: which type a value is written as, and what is refused.

#include "app/boot/pref_assignment.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace {

using Value = platform::PreferenceStore::Value;

// Values are compared as variants, which are equal only when they hold the same type. An int 1
// would therefore not match the expected 1.0f of "+1.", and the string "1e3" would not match a
// number.
TEST(PrefAssignment, AnIntegerIsAnIntADecimalPointMakesAFloatAndAnythingElseAString) {
  const struct {
    std::string text, key;
    Value value;
  } cases[] = {
      {"Helper1LevelOpen=1", "Helper1LevelOpen", 1},
      {"Coins=-40", "Coins", -40},
      {"Speed=2.5", "Speed", 2.5f},
      {"Speed=.5", "Speed", 0.5f},
      {"Speed=+1.", "Speed", 1.0f},
      {"Name=Farm", "Name", std::string("Farm")},
      {"Empty=", "Empty", std::string("")},
      {"Exp=1e3", "Exp", std::string("1e3")},  // no decimal point
      {"Version=1.2.3", "Version", std::string("1.2.3")},
      {"Big=1.0e99", "Big", std::string("1.0e99")},  // beyond a float
      {"Pair=a=b", "Pair", std::string("a=b")},      // the first '=' splits
  };
  for (const auto& c : cases) {
    auto parsed = ParsePrefAssignment(c.text);
    ASSERT_TRUE(parsed) << c.text << ": " << parsed.Error();
    EXPECT_EQ(parsed.Value().key, c.key) << c.text;
    EXPECT_EQ(parsed.Value().value, c.value) << c.text;
  }
}

// 2147483648 is one more than the largest 32-bit int. It is refused rather than kept as a string,
// unlike 1.0e99, which has a decimal point and falls back to text.
TEST(PrefAssignment, TextWithoutAKeyOrWithAnIntTooLargeIsRefused) {
  for (const std::string text : {"NoEquals", "=1", "Coins=2147483648"}) {
    auto parsed = ParsePrefAssignment(text);
    EXPECT_FALSE(parsed) << text;
  }
}

TEST(PrefAssignment, AssignmentsAreWrittenInOrderAndASaveIsAskedFor) {
  platform::MemoryPreferenceStore prefs;
  prefs.SetInt("Kept", 7);
  std::vector<PrefAssignment> assignments;
  // A is given twice, and the later 2 must win. B is 0.25 because a float holds it exactly, so
  // plain equality works.
  for (const std::string text : {"A=1", "B=0.25", "C=x", "A=2"})
    assignments.push_back(ParsePrefAssignment(text).Value());
  ApplyPrefs(prefs, assignments);
  EXPECT_EQ(prefs.GetInt("A"), 2);
  EXPECT_EQ(prefs.GetFloat("B"), 0.25f);
  EXPECT_EQ(prefs.GetString("C"), "x");
  // A key not among the assignments keeps its value.
  EXPECT_EQ(prefs.GetInt("Kept"), 7);
  EXPECT_TRUE(prefs.SaveRequested());
}

}  // namespace
