#pragma once

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// A persistent store of named ints, floats and strings. Writes are visible at once; Save makes
// everything written so far durable together. A key holds one type: writing another type
// replaces it.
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

  // Makes every write so far durable. A store that cannot be written logs the failure and keeps
  // what it holds in memory; returns whether the save reached the disk.
  virtual bool Save() = 0;
  // Keys written since the last save that reached the disk, in key order.
  virtual std::vector<std::string> UnsavedKeys() const { return {}; }

  // Every key with its value, in key order.
  const std::map<std::string, Value>& Entries() const { return _values; }

 protected:
  virtual void Write(const std::string& key, Value value);

  std::map<std::string, Value> _values;
};

// Keeps everything in memory; Save only counts. For tests.
class MemoryPreferenceStore final : public PreferenceStore {
 public:
  bool Save() override {
    ++_saves;
    return true;
  }
  int SaveCount() const { return _saves; }

 private:
  int _saves = 0;
};

}  // namespace platform
