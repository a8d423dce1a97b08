#include "app/web/browser_progress.h"

#include <cstdlib>
#include <string>

#include <emscripten.h>

#include "platform/store/browser_preference_store.h"

namespace {

// The records as the page read them (a JSON array), or null when it could not: then
// ProgressProblem says why. Both texts are the caller's to free.
EM_JS(char*, ReadProgressRecords, (), {
  const progress = Module["ampfieldProgress"];
  const text = progress ? progress.recordsText() : null;
  return text === null ? 0 : Module["newCString"](text);
});
EM_JS(char*, ProgressProblem, (), {
  const progress = Module["ampfieldProgress"];
  return Module["newCString"](progress ? progress.problem() : "the page did not read the progress");
});
EM_JS(int, CommitProgressRecords, (const char* records), {
  return Module["ampfieldProgress"].commit(UTF8ToString(records)) ? 1 : 0;
});

std::string TakeText(char* text) {
  std::string copy = text ? text : "";
  std::free(text);
  return copy;
}

}  // namespace

platform::Result<std::unique_ptr<platform::PreferenceStore>> OpenBrowserProgress() {
  char* records = ReadProgressRecords();
  if (!records) return platform::Fail(TakeText(ProgressProblem()));
  auto store = platform::BrowserPreferenceStore::Open(
      TakeText(records), "the saved progress in this browser's storage",
      [](const std::string& changed) { return CommitProgressRecords(changed.c_str()) != 0; });
  if (!store) return platform::Fail(store.Error());
  return std::unique_ptr<platform::PreferenceStore>(std::move(store).Value());
}
