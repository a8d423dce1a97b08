#pragma once

#include <memory>

#include "platform/core/result.h"
#include "platform/core/preference_store.h"

// The saved progress of the browser build: the records the page read from IndexedDB before the
// game started (progress_storage.js), committed back there. Fails, with the page's words, when
// the page could not read them or found them damaged.
platform::Result<std::unique_ptr<platform::PreferenceStore>> OpenBrowserProgress();
