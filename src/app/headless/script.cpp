/*
 * Turns the text of a script into a list of typed commands without running any. Parse takes one
 * line at a time, Words splits it at white space, and ParseWords chooses the command by the first
 * word, handing level and skin lines to parsers of their own. These parsers return an empty string
 * on success and the reason otherwise; Parse puts the line number before the first reason and
 * stops. Numbers, word counts and operators are checked here, while names, paths and keys are
 * copied as written.
 */
#include "app/headless/script.h"

#include <cmath>
#include <optional>
#include <sstream>

#include "app/decimal_number.h"

namespace script {
namespace {

// Longer waits are surely typing errors; this keeps every count of frames in range.
constexpr double kMaxSeconds = 1e9;

// There is no quoting: "press Play Button" gives three words and then fails the word count of
// press.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// Leaves *out untouched when the text is not a number. Some callers pass an uninitialised double,
// so the result must be tested before the value is read.
bool Number(const std::string& text, double* out) {
  const std::optional<double> value = ReadDecimalNumber(text);
  if (value) *out = *value;
  return value.has_value();
}

std::string ParseLevel(const std::vector<std::string>& w, Command* command) {
  static const std::pair<const char*, LevelAction> kActions[] = {
      {"start", LevelAction::Start},       {"pause", LevelAction::Pause},
      {"resume", LevelAction::Resume},     {"win", LevelAction::Win},
      {"lose", LevelAction::Lose},         {"complete", LevelAction::Complete},
      {"restart", LevelAction::Restart},   {"next", LevelAction::Next},
      {"previous", LevelAction::Previous}, {"progress", LevelAction::Progress}};
  constexpr const char* kUsage =
      "usage: level start|pause|resume|win|lose|complete|restart|next|previous, or level "
      "progress P";
  if (w.size() < 2) return kUsage;
  for (const auto& [word, action] : kActions) {
    if (w[1] != word) continue;
    // Only progress takes an argument: "level start 3" is refused, and "level progress" without
    // its number is too.
    if (action != LevelAction::Progress) {
      if (w.size() != 2) return kUsage;
      *command = Level{action};
      return "";
    }
    // Number refuses "nan", so the two range tests settle every value that gets past it.
    double p = 0.0;
    if (w.size() != 3 || !Number(w[2], &p) || p < 0.0 || p > 1.0)
      return "usage: level progress P, with P a number from 0 to 1";
    *command = Level{action, static_cast<float>(p)};
    return "";
  }
  return "unknown level action '" + w[1] + "'; " + kUsage;
}

std::string ParseSkin(const std::vector<std::string>& w, Command* command) {
  static const std::pair<const char*, SkinAction> kActions[] = {
      {"next", SkinAction::Next},   {"previous", SkinAction::Previous},
      {"random", SkinAction::Random}, {"save", SkinAction::Save},
      {"reset", SkinAction::Reset}};
  constexpr const char* kUsage = "usage: skin next|previous|random|save|reset, or skin color TAG R G B A";
  // A two-word line that matches no action falls through: "skin color" then gets the usage of the
  // color form, "skin blue" the general one.
  if (w.size() == 2) {
    for (const auto& [word, action] : kActions) {
      if (w[1] != word) continue;
      *command = Skin{action, "", {}};
      return "";
    }
  }
  if (w.size() < 2 || w[1] != "color") return kUsage;
  if (w.size() != 7) return "usage: skin color TAG R G B A";
  Skin skin{SkinAction::Color, w[2], {}};
  // The channels are w[3] to w[6], after the verb, the word color and the tag.
  for (std::size_t i = 0; i < 4; ++i) {
    double c = 0.0;
    if (!Number(w[3 + i], &c) || c < 0.0 || c > 1.0)
      return "a colour channel must be a number from 0 to 1, not '" + w[3 + i] + "'";
    skin.color[i] = static_cast<float>(c);
  }
  *command = skin;
  return "";
}

// Fills `command` or returns why the words do not make one.
std::string ParseWords(const std::vector<std::string>& w, Command* command) {
  // Needs at least one word; Parse skips blank lines before it calls this.
  const std::string& verb = w[0];
  // The limits include the verb itself, so a command with one argument asks for 2 to 2.
  auto count = [&](std::size_t min, std::size_t max, const char* usage) -> std::string {
    if (w.size() < min || w.size() > max) return std::string("usage: ") + usage;
    return "";
  };
  auto seconds = [](const std::string& text, double* out, const char* what) -> std::string {
    if (!Number(text, out) || *out < 0 || *out > kMaxSeconds)
      return std::string(what) + " must be a number of seconds from 0 to 1e9, not '" + text + "'";
    return "";
  };
  // Reads the key, operator and value at w[at] to w[at + 2] without a bounds test, so callers
  // check the word count first. For expect, further words join the value with single spaces:
  // "expect name == a b" compares with "a b". For wait-until the value is one word, as the next is
  // the timeout.
  auto expectation = [&](std::size_t at, Expect* e) -> std::string {
    auto op = ParseCompareOp(w[at + 1]);
    if (!op) return "unknown comparison '" + w[at + 1] + "' (use == != < <= > >=)";
    e->key = w[at];
    e->op = *op;
    e->valueText = w[at + 2];
    for (std::size_t i = at + 3; i < w.size() && verb == "expect"; ++i) e->valueText += " " + w[i];
    return "";
  };
  if (verb == "stick") {
    if (auto e = count(4, 4, "stick X Y SECONDS"); !e.empty()) return e;
    double x, y, s;
    if (!Number(w[1], &x) || !Number(w[2], &y) || std::abs(x) > 1 || std::abs(y) > 1)
      return "the stick position must be two numbers from -1 to 1";
    if (auto e = seconds(w[3], &s, "the duration"); !e.empty()) return e;
    *command = Stick{static_cast<float>(x), static_cast<float>(y), s};
  } else if (verb == "walk-to") {
    if (auto e = count(2, 3, "walk-to NAME [TIMEOUT]"); !e.empty()) return e;
    double timeout = 60;
    if (w.size() == 3)
      if (auto e = seconds(w[2], &timeout, "the timeout"); !e.empty()) return e;
    *command = WalkTo{w[1], timeout};
  } else if (verb == "wait") {
    if (auto e = count(2, 2, "wait SECONDS"); !e.empty()) return e;
    double s;
    if (auto e = seconds(w[1], &s, "the duration"); !e.empty()) return e;
    *command = Wait{s};
  } else if (verb == "wait-until") {
    if (auto e = count(4, 5, "wait-until KEY OP VALUE [TIMEOUT]"); !e.empty()) return e;
    WaitUntil until{{}, 60};
    if (auto e = expectation(1, &until.condition); !e.empty()) return e;
    if (w.size() == 5)
      if (auto e = seconds(w[4], &until.timeout, "the timeout"); !e.empty()) return e;
    *command = until;
  } else if (verb == "dump") {
    if (auto e = count(2, 2, "dump FILE"); !e.empty()) return e;
    *command = Dump{w[1]};
  } else if (verb == "press") {
    if (auto e = count(2, 2, "press PATH"); !e.empty()) return e;
    *command = Press{w[1]};
  } else if (verb == "expect") {
    // Only a lower limit, because the value may run over several words.
    if (w.size() < 4) return "usage: expect KEY OP VALUE";
    Expect expect;
    if (auto e = expectation(1, &expect); !e.empty()) return e;
    *command = expect;
  } else if (verb == "level") {
    return ParseLevel(w, command);
  } else if (verb == "skin") {
    return ParseSkin(w, command);
  } else if (verb == "touch" || verb == "touch2" || verb == "drag" || verb == "drag2") {
    // The verb's spelling decides both kind and finger: "drag2" starts with "drag" and ends in
    // '2', which gives a drag of finger 1.
    const bool drag = verb.starts_with("drag");
    const std::string usage = verb + (drag ? " X Y [SECONDS]" : " X Y");
    if (auto e = count(3, drag ? 4 : 3, usage.c_str()); !e.empty()) return e;
    // The duration starts at 0, which stands for one frame, because a touch has none and a drag
    // may leave it out.
    double x, y, s = 0;
    if (!Number(w[1], &x) || !Number(w[2], &y) || x < 0 || x > 1 || y < 0 || y > 1)
      return "the point must be two fractions of the screen from 0 to 1";
    if (w.size() == 4)
      if (auto e = seconds(w[3], &s, "the duration"); !e.empty()) return e;
    *command = Touch{drag ? Touch::Kind::Drag : Touch::Kind::Press, verb.back() == '2' ? 1 : 0,
                     static_cast<float>(x), static_cast<float>(y), s};
  } else if (verb == "release" || verb == "release2") {
    if (auto e = count(1, 1, verb.c_str()); !e.empty()) return e;
    *command = Touch{Touch::Kind::Release, verb.back() == '2' ? 1 : 0};
  } else {
    return "unknown command '" + verb + "'";
  }
  return "";
}

}  // namespace

platform::Result<std::vector<Line>> Parse(std::istream& in) {
  std::vector<Line> lines;
  std::string text;
  // Blank and comment lines advance the number too, so a reported number matches the line's place
  // in the script.
  for (int number = 1; std::getline(in, text); ++number) {
    // getline can leave the '\r' of a Windows line ending; Words would drop it as white space, but
    // it would stay in the text stored with the command.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    const auto words = Words(text);
    // Words yields no empty word, so its first character exists. A comment may be indented, but a
    // '#' after a command is an ordinary word.
    if (words.empty() || words[0][0] == '#') continue;
    Command command;
    const std::string why = ParseWords(words, &command);
    if (!why.empty()) return platform::Fail(std::to_string(number) + ": " + why);
    lines.push_back({number, text, command});
  }
  return lines;
}

}  // namespace script
