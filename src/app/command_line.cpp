// CLI11 is a large header-only library; it is compiled here alone, apart from the rest of the
// program.
#include "app/command_line.h"

#include <CLI/CLI.hpp>

#include "app/decimal_number.h"

namespace {

// Game time a run may be asked for: a finite number of seconds, up to about 30 years.
constexpr double kMaxGameSeconds = 1e9;

// Refuses anything but a decimal number of `unit` from 0 to `max`: CLI11's own conversion would
// also read "0x10" as 16, and a range check alone lets "nan" through.
CLI::Validator GameTimeIn(const std::string& unit, const std::string& name, double max) {
  return CLI::Validator(
      [unit, max](std::string& text) -> std::string {
        const std::optional<double> value = ReadDecimalNumber(text);
        if (!value) return "expected a number of " + unit + ", found '" + text + "'";
        if (*value < 0.0 || *value > max)
          return "expected " + unit + " between 0 and " + std::to_string(static_cast<long>(max)) +
                 ", found " + text;
        return "";
      },
      name);
}

}  // namespace

std::optional<CommandLine> ParseCommandLine(int argc, char** argv, int* exitStatus) {
  CLI::App cli{"Ampfield: an idle energy farm"};
  CommandLine line;
  cli.add_flag("--headless", line.headless,
               "run without a window, with a fixed frame time of 1/60 s");
  cli.add_option("--seconds", line.seconds, "run until this much game time has passed, then exit")
      ->check(GameTimeIn("seconds", "SECONDS", kMaxGameSeconds));
  cli.add_option("--data-dir", line.dataDir,
                 "folder of the saved progress (default: the per-user data folder)");
  cli.add_option("--dump-state", line.dumpState,
                 "at exit, write the state as JSON to this file (- for standard output)");
  cli.add_option("--assets", line.assets, "the data folder with scenes, templates and settings");
  cli.add_option("--script", line.scriptFile, "play this input script (headless), then exit")
      ->check(CLI::ExistingFile);
  cli.add_option("--pref", line.prefs,
                 "write KEY=VALUE into the saved progress before start-up (repeatable; an int, "
                 "a float when VALUE has a decimal point, else a string)")
      ->type_name("KEY=VALUE")
      ->allow_extra_args(false);
  cli.add_option("--level", line.level,
                 "play every level of this run on this level scene of the build list")
      ->type_name("NAME");
  auto* autoplay =
      cli.add_option("--autoplay", line.autoplayMinutes,
                     "play this many minutes of game time headless as a good player would, then "
                     "save and exit")
          ->check(GameTimeIn("minutes", "MINUTES", kMaxGameSeconds / 60.0));
  cli.add_option("--autoplay-policy", line.autoplayPolicy,
                 "how the autoplayer chooses: good (default) or naive")
      ->check(CLI::IsMember({"good", "naive"}))
      ->needs(autoplay);
  cli.add_option("--balance-report", line.balanceReport,
                 "write the autoplayed run's report.json and report.svg into this folder")
      ->type_name("DIR")
      ->needs(autoplay);
  autoplay->excludes("--script")->excludes("--seconds");
#if AMPFIELD_WITH_WINDOW
  auto* screenshotOption =
      cli.add_option("--screenshot", line.screenshot,
                     "draw the frame at --at seconds of game time into this PNG file, then exit");
  cli.add_option_function<double>(
         "--at", [&line](double at) { line.screenshotAt = at; },
         "game time of the --screenshot picture in seconds (default 2)")
      ->check(GameTimeIn("seconds", "SECONDS", kMaxGameSeconds))
      ->needs(screenshotOption);
  screenshotOption->excludes("--headless")->excludes(autoplay);
  cli.add_flag("--frame-times", line.frameTimes,
               "log the window's frame times (play, drawing and swap) once a second")
      ->excludes("--headless")
      ->excludes(screenshotOption)
      ->excludes(autoplay);
#endif
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 has a status of its own for each kind of refusal; the program has one for them all.
    *exitStatus = cli.exit(e) == 0 ? 0 : kRefusedStatus;
    return std::nullopt;
  }
  return line;
}
