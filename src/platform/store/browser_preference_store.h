#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/result.h"
#include "platform/core/preference_store.h"

namespace platform {

// The preference store of the browser build. The page keeps the entries in IndexedDB, one
// record per key ({"key", "type": "int" | "float" | "string", "value"}), reads them all before
// the game starts and hands them over as one JSON array; a commit hands back the records changed
// since the last commit, which the page writes in one IndexedDB transaction (all or nothing).
// The store itself knows no browser: the records come and go as JSON text.
class BrowserPreferenceStore final : public PreferenceStore {
 public:
  // Takes the records text and writes a commit's records text; false when it could not.
  using CommitRecords = std::function<bool(const std::string& records)>;

  // Fails with a message naming `where` and the first damaged record when the text is not an
  // array of well-formed records; nothing is then written, so the damaged save stays as it was.
  static Result<std::unique_ptr<BrowserPreferenceStore>> Open(const std::string& records,
                                                             const std::string& where,
                                                             CommitRecords commit);

  std::vector<std::string> UnsavedKeys() const override { return {_dirty.begin(), _dirty.end()}; }

 protected:
  void Write(const std::string& key, Value value) override;
  // Hands the changed records over; when that fails, keeps them to hand over at the next commit.
  bool CommitWrites() override;

 private:
  explicit BrowserPreferenceStore(CommitRecords commit) : _commit(std::move(commit)) {}

  CommitRecords _commit;
  std::set<std::string> _dirty;
};

}  // namespace platform
