/*
 * Checks the script language without a game: text goes through script::Parse, which yields
 * numbered lines holding one typed command each, or an error that begins with the line number. The
 * JsonPath tests cover the other half of a condition, finding a value in the state by its key and
 * comparing it with the text the script gave. Exact error texts are compared throughout, so
 * rewording a message means changing the table here.
 */
#include "app/headless/script.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/headless/json_path.h"

namespace {

// Empty for a text that parses, so a bad line that is wrongly accepted shows up as an empty string
// against the expected message.
std::string ParseError(const std::string& text) {
  std::istringstream in(text);
  auto lines = script::Parse(in);
  return lines ? std::string() : lines.Error();
}

TEST(ScriptParse, ReadsEveryCommandAndSkipsCommentsAndBlankLines) {
  std::istringstream in(
      "# a comment\n\nstick 0.5 -1 2\nwalk-to SolarField1\nwalk-to Storage 30\nwait 1.5\n"
      "wait-until storage.content >= 3 90\ndump out.json\nexpect plants[1].built == true\nexpect "
      "levelState == Playing\nlevel pause\nlevel progress 0.25\n");
  auto lines = script::Parse(in);
  ASSERT_TRUE(lines) << lines.Error();
  // Twelve lines of text hold ten commands: the comment and the blank line yield no entry, so
  // indexes into the result differ from line numbers.
  ASSERT_EQ(lines->size(), 10u);
  EXPECT_EQ((*lines)[0].number, 3);
  // std::get throws when the command is of another type, so these lookups check the kind of
  // command as well as its fields.
  const auto& stick = std::get<script::Stick>((*lines)[0].command);
  EXPECT_FLOAT_EQ(stick.x, 0.5f);
  EXPECT_FLOAT_EQ(stick.y, -1.0f);
  EXPECT_DOUBLE_EQ(stick.seconds, 2.0);
  // A walk without a timeout gets 60 seconds; the next one gives its own.
  EXPECT_DOUBLE_EQ(std::get<script::WalkTo>((*lines)[1].command).timeout, 60.0);
  EXPECT_DOUBLE_EQ(std::get<script::WalkTo>((*lines)[2].command).timeout, 30.0);
  const auto& until = std::get<script::WaitUntil>((*lines)[4].command);
  EXPECT_EQ(until.condition.key, "storage.content");
  EXPECT_EQ(until.condition.op, CompareOp::GreaterOrEqual);
  EXPECT_DOUBLE_EQ(until.timeout, 90.0);
  // The value is kept as written and not turned into JSON yet; ParseExpectedValue does that, as
  // the comparison test below shows.
  EXPECT_EQ(std::get<script::Expect>((*lines)[6].command).valueText, "true");
  EXPECT_EQ(std::get<script::Level>((*lines)[8].command).action, script::LevelAction::Pause);
  const auto& progress = std::get<script::Level>((*lines)[9].command);
  EXPECT_EQ(progress.action, script::LevelAction::Progress);
  EXPECT_FLOAT_EQ(progress.progress, 0.25f);
}

// One script and the complete message it must produce, line number included.
struct BadLine {
  const char* text;
  const char* error;
};

class ScriptParseErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptParseErrors, NameTheLineAndTheReason) {
  EXPECT_EQ(ParseError(GetParam().text), GetParam().error);
}

// The durations 'nan' and '0x10' are here because common number parsers accept them; '2e17' and
// '1e300' are proper numbers beyond the limit of 1e9. Two cases put the fault on the second line,
// once after a command and once after a comment, to show that both are counted.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptParseErrors,
    ::testing::Values(
        BadLine{"wait 1\njump 3\n", "2: unknown command 'jump'"},
        BadLine{"stick 1 2\n", "1: usage: stick X Y SECONDS"},
        BadLine{"stick a 0 1\n", "1: the stick position must be two numbers from -1 to 1"},
        BadLine{"stick 0 1.5 1\n", "1: the stick position must be two numbers from -1 to 1"},
        BadLine{"wait -2\n", "1: the duration must be a number of seconds from 0 to 1e9, not '-2'"},
        BadLine{"wait 2e17\n",
                "1: the duration must be a number of seconds from 0 to 1e9, not '2e17'"},
        BadLine{"wait nan\n",
                "1: the duration must be a number of seconds from 0 to 1e9, not 'nan'"},
        BadLine{"wait 0x10\n",
                "1: the duration must be a number of seconds from 0 to 1e9, not '0x10'"},
        BadLine{"wait-until coins > 5 1e300\n",
                "1: the timeout must be a number of seconds from 0 to 1e9, not '1e300'"},
        BadLine{"walk-to Storage soon\n",
                "1: the timeout must be a number of seconds from 0 to 1e9, not 'soon'"},
        BadLine{"expect coins ~ 3\n", "1: unknown comparison '~' (use == != < <= > >=)"},
        BadLine{"# fine\nexpect coins\n", "2: usage: expect KEY OP VALUE"},
        BadLine{"level fly\n",
                "1: unknown level action 'fly'; usage: level "
                "start|pause|resume|win|lose|complete|restart|next|previous, or level progress P"},
        BadLine{"level win now\n",
                "1: usage: level start|pause|resume|win|lose|complete|restart|next|previous, or "
                "level progress P"},
        BadLine{"level progress 1.5\n", "1: usage: level progress P, with P a number from 0 to 1"},
        BadLine{"level progress\n", "1: usage: level progress P, with P a number from 0 to 1"},
        BadLine{"press\n", "1: usage: press PATH"},
        BadLine{"touch 1.2 0\n", "1: the point must be two fractions of the screen from 0 to 1"},
        BadLine{"drag2 0.5\n", "1: usage: drag2 X Y [SECONDS]"},
        BadLine{"drag 0.5 0.5 -1\n",
                "1: the duration must be a number of seconds from 0 to 1e9, not '-1'"},
        BadLine{"release 0.5\n", "1: usage: release"}));

// The suffix 2 chooses the finger: plain commands mean finger 0, drag2 means finger 1. All three
// forms become the same Touch type and differ by kind.
TEST(ScriptParse, ReadsTouchesOfEitherFinger) {
  std::istringstream in("touch 0.25 0.75\ndrag2 1 0 0.5\nrelease\n");
  auto lines = script::Parse(in);
  ASSERT_TRUE(lines) << lines.Error();
  ASSERT_EQ(lines->size(), 3u);
  const auto& touch = std::get<script::Touch>((*lines)[0].command);
  EXPECT_EQ(touch.kind, script::Touch::Kind::Press);
  EXPECT_EQ(touch.finger, 0);
  EXPECT_FLOAT_EQ(touch.x, 0.25f);
  EXPECT_FLOAT_EQ(touch.y, 0.75f);
  const auto& drag = std::get<script::Touch>((*lines)[1].command);
  EXPECT_EQ(drag.kind, script::Touch::Kind::Drag);
  EXPECT_EQ(drag.finger, 1);
  EXPECT_DOUBLE_EQ(drag.seconds, 0.5);
  EXPECT_EQ(std::get<script::Touch>((*lines)[2].command).kind, script::Touch::Kind::Release);
}

// A path that leads nowhere gives a null pointer, not an exception. The wrong ones include an
// index one past the end, a step into a plain number, and indexes with a sign, a space or no
// digits. The twenty-digit index exceeds 64 bits and must not wrap round to an existing element.
TEST(JsonPath, FindsNestedValuesAndNothingForWrongPaths) {
  const nlohmann::json state = nlohmann::json::parse(
      R"({"coins": 12, "storage": {"content": 3}, "plants": [{"built": true}, {"built": false, "name": "W"}]})");
  EXPECT_EQ(*FindByPath(state, "coins"), 12);
  EXPECT_EQ(*FindByPath(state, "storage.content"), 3);
  EXPECT_EQ(*FindByPath(state, "plants[1].name"), "W");
  for (const char* wrong :
       {"plants[2].built", "plants[x]", "coins.value", "storage.nothing", "plants[]", "plants[-1]",
        "plants[+1]", "plants[ 1]", "plants[99999999999999999999].built"})
    EXPECT_EQ(FindByPath(state, wrong), nullptr) << wrong;
}

// Numbers are compared by value, so 3 equals 3.0. Ordering two strings is false even where the
// alphabet would say yes, as with Playing < Won.
TEST(JsonPath, ComparesNumbersByValueAndOtherValuesOnlyForEquality) {
  struct Case {
    nlohmann::json actual;
    const char* op;
    const char* expected;
    bool holds;
  };
  // A bare word and the same word in JSON quotes both become a string, while true, null and
  // numbers keep their own types.
  const Case cases[] = {
      {3, ">=", "3", true},
      {3, ">", "3", false},
      {2.5, "<", "3", true},
      {true, "==", "true", true},
      {"Playing", "==", "Playing", true},
      {"Playing", "!=", "\"Won\"", true},
      {"Playing", "<", "Won", false},
      {3, "==", "3.0", true},
      {nullptr, "==", "null", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Compare(c.actual, *ParseCompareOp(c.op), ParseExpectedValue(c.expected)), c.holds)
        << c.actual << " " << c.op << " " << c.expected;
}

}  // namespace
