// CLI11 is a large header-only library; it is compiled here alone, apart from the rest of the
// program.
#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <cmath>

namespace {

// Game time a run may be asked for: a finite number of seconds, up to about 30 years.
constexpr double kMaxGameSeconds = 1e9;

const CLI::Validator kGameSeconds(
    [](std::string& text) -> std::string {
      double value = 0.0;
      // NaN has to be turned away here, because both comparisons of the range test below are false
      // for it and would let it through.
      if (!CLI::detail::lexical_cast(text, value) || !std::isfinite(value))
        return "expected a number of seconds, found '" + text + "'";
      if (value < 0.0 || value > kMaxGameSeconds)
        return "expected seconds between 0 and " +
               std::to_string(static_cast<long>(kMaxGameSeconds)) + ", found " + text;
      return "";
    },
    "SECONDS");

}  // namespace

std::optional<CommandLine> ParseCommandLine(int argc, char** argv, int* exitStatus) {
  CLI::App cli{"Ampfield: an idle energy farm"};
  // The options below hold references to this object's fields and fill them during the parse, so
  // it has to live until then. An option that is not given leaves the field's default, such as -1
  // seconds for no limit.
  CommandLine line;
  cli.add_flag("--headless", line.headless,
               "run without a window, with a fixed frame time of 1/60 s");
  cli.add_option("--seconds", line.seconds, "run until this much game time has passed, then exit")
      ->check(kGameSeconds);
  cli.add_option("--data-dir", line.dataDir,
                 "folder of the saved progress (default: the per-user data folder)");
  cli.add_option("--dump-state", line.dumpState,
                 "at exit, write the state as JSON to this file (- for standard output)");
  cli.add_option("--assets", line.assets, "the data folder with scenes, templates and settings");
  cli.add_option("--script", line.scriptFile, "play this input script (headless), then exit")
      ->check(CLI::ExistingFile);
  // A CLI11 option bound to a vector takes several values in a row by default. With that turned
  // off each --pref takes one, so --pref a=1 --pref b=2 collects both in order and a later
  // argument is not swallowed.
  cli.add_option("--pref", line.prefs,
                 "write KEY=VALUE into the saved progress before start-up (repeatable; an int, "
                 "a float when VALUE has a decimal point, else a string)")
      ->type_name("KEY=VALUE")
      ->allow_extra_args(false);
  cli.add_option("--level", line.level,
                 "play every level of this run on this level scene of the build list")
      ->type_name("NAME");
  // The upper bound is the game time limit in minutes: 1e9 / 60, about 16.7 million. The option
  // pointer is kept because the rules below refer to it.
  auto* autoplay =
      cli.add_option("--autoplay", line.autoplayMinutes,
                     "play this many minutes of game time headless as a good player would, then "
                     "save and exit")
          ->check(CLI::Range(0.0, kMaxGameSeconds / 60.0))
          ->type_name("MINUTES");
  // The default policy does not count as given, so --autoplay is needed only when this option is
  // typed.
  cli.add_option("--autoplay-policy", line.autoplayPolicy,
                 "how the autoplayer chooses: good (default) or naive")
      ->check(CLI::IsMember({"good", "naive"}))
      ->needs(autoplay);
  cli.add_option("--balance-report", line.balanceReport,
                 "write the autoplayed run's report.json and report.svg into this folder")
      ->type_name("DIR")
      ->needs(autoplay);
  // excludes looks these options up by name, so both must be registered before this line.
  autoplay->excludes("--script")->excludes("--seconds");
#if AMPFIELD_WITH_WINDOW
  auto* screenshotOption =
      cli.add_option("--screenshot", line.screenshot,
                     "draw the frame at --at seconds of game time into this PNG file, then exit");
  // The value goes into an optional, so main can tell that --at was not given and then leaves the
  // window's own default alone.
  cli.add_option_function<double>(
         "--at", [&line](double at) { line.screenshotAt = at; },
         "game time of the --screenshot picture in seconds (default 2)")
      ->check(kGameSeconds)
      ->needs(screenshotOption);
  screenshotOption->excludes("--headless")->excludes(autoplay);
  cli.add_flag("--frame-times", line.frameTimes,
               "log the window's frame times (play, drawing and swap) once a second")
      ->excludes("--headless")
      ->excludes(screenshotOption)
      ->excludes(autoplay);
#endif
  try {
    // CLI11 reports a request for help through the same exception type as a mistake; exit prints
    // the fitting text and returns 0 for help, nonzero for an error.
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    *exitStatus = cli.exit(e);
    return std::nullopt;
  }
  return line;
}
