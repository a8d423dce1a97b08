#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

// A persistent store of named ints, floats and strings. Writes are visible at once; Commit makes
// everything written so far durable together. A key holds one type: writing another type
// replaces it.
//
// Components ask for durability with Save, and whoever runs the frames commits once at the end
// of each frame in which a save was asked for (the engine does). So all the writes of one frame,
// such as the coins and the build flag of one purchase, reach the disk together or not at all,
// and a frame costs at most one commit however many saves its components ask for.
class PreferenceStore {
 public:
  using Value = std::variant<int, float, std::string>;

  virtual ~PreferenceStore() = default;

  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  bool HasKey(const std::string& key) const;

  void SetInt(const std::string& key, int value) { Write(key, value); }
  void SetFloat(const std::string& key, float value) { Write(key, value); }
  void SetString(const std::string& key, const std::string& value) { Write(key, value); }

  // Asks for every write so far to become durable at the next commit.
  virtual void Save() { _saveRequested = true; }
  // Whether a save was asked for since the last commit.
  bool SaveRequested() const { return _saveRequested; }
  // Makes every write so far durable now, in one transaction. A store that cannot be written
  // logs the failure and keeps what it holds in memory to retry at the next commit; returns
  // whether the writes reached the disk.
  bool Commit() {
    _saveRequested = false;
    return CommitWrites();
  }
  // Keys written since the last save that reached the disk, in key order.
  virtual std::vector<std::string> UnsavedKeys() const { return {}; }

  // Called after each commit that wrote something and reached the disk (one listener).
  void OnCommitted(std::function<void()> listener) { _committed = std::move(listener); }

  // Every key with its value, in key order.
  const std::map<std::string, Value>& Entries() const { return _values; }

 protected:
  virtual void Write(const std::string& key, Value value);
  virtual bool CommitWrites() = 0;
  void Committed() const {
    if (_committed) _committed();
  }

  std::map<std::string, Value> _values;

 private:
  bool _saveRequested = false;
  std::function<void()> _committed;
};

// Keeps everything in memory and counts the saves asked for and the commits. For tests.
class MemoryPreferenceStore final : public PreferenceStore {
 public:
  void Save() override {
    PreferenceStore::Save();
    ++_saves;
  }
  int SaveCount() const { return _saves; }
  int CommitCount() const { return _commits; }

 protected:
  bool CommitWrites() override {
    ++_commits;
    Committed();
    return true;
  }

 private:
  int _saves = 0;
  int _commits = 0;
};

}  // namespace platform
