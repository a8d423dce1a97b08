#include "app/web/browser_page.h"

#include <cstdlib>
#include <optional>
#include <string>

#include <emscripten.h>

#include "app/boot/game.h"
#include "app/headless/state_dump.h"

namespace {

// The one game of the page.
std::optional<BrowserPage> g_page;

EM_JS(void, ShowMessage, (const char* message), {
  Module["showProblem"](UTF8ToString(message));
});

// Tells the page that the game shows (it drops the loading bar and notes the time).
EM_JS(void, FirstFrameShown, (), {
  if (Module["onFirstFrame"]) Module["onFirstFrame"]();
});

void PlayFrame() {
  static bool first = true;
  if (!g_page->frame()) emscripten_cancel_main_loop();
  if (first) FirstFrameShown();
  first = false;
}

}  // namespace

void PlayPage(BrowserPage page) {
  g_page = std::move(page);
  // 0: at the browser's own rate; true: this call does not return.
  emscripten_set_main_loop(PlayFrame, 0, true);
  std::abort();  // not reached
}

void ShowPageError(const std::string& message) { ShowMessage(("ampfield: " + message).c_str()); }

extern "C" {

// The page's visibility: 0 hidden or left, 1 shown.
EMSCRIPTEN_KEEPALIVE void ampfield_page_visible(int visible) {
  if (!g_page) return;
  if (visible)
    g_page->back();
  else
    g_page->away();
}

// The state of the game being played as JSON text, with the preference store as the dump of a
// headless run shows it; null while no game plays. Valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* ampfield_state_dump() {
  static std::string text;
  if (!g_page || !g_page->game) return nullptr;
  nlohmann::json state = DumpState(*g_page->game);
  state["prefs"] = DumpPrefs(g_page->game->Prefs());
  if (const std::vector<std::string> unsaved = g_page->game->Prefs().UnsavedKeys(); !unsaved.empty())
    state["unsaved"] = unsaved;
  text = state.dump();
  return text.c_str();
}

}  // extern "C"
