/*
 * Looks values up in the in-memory map by key and exact type, falling back to the caller's
 * default; writes change that map alone, and durability is left to CommitWrites.
 */
#include "platform/core/preference_store.h"

namespace platform {

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
  auto it = _values.find(key);
  if (it == _values.end()) return defaultValue;
  if (const int* value = std::get_if<int>(&it->second)) return *value;
  return defaultValue;
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
  auto it = _values.find(key);
  if (it == _values.end()) return defaultValue;
  // No conversion is made: a key holding the int 3 gives the default here, not 3.0.
  if (const float* value = std::get_if<float>(&it->second)) return *value;
  return defaultValue;
}

std::string PreferenceStore::GetString(const std::string& key,
                                       const std::string& defaultValue) const {
  auto it = _values.find(key);
  if (it == _values.end()) return defaultValue;
  if (const std::string* value = std::get_if<std::string>(&it->second)) return *value;
  return defaultValue;
}

// True whatever type the key holds, so a getter may still return its default.
bool PreferenceStore::HasKey(const std::string& key) const { return _values.contains(key); }

void PreferenceStore::Write(const std::string& key, Value value) {
  _values[key] = std::move(value);
}

}  // namespace platform
