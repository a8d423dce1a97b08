/*
 * Keeps preferences in memory and exchanges them with the browser's storage as a JSON array of
 * records, each with a key, a type name and a value. Open checks every record before handing out a
 * store, so one bad record refuses them all. Write changes the value in memory and marks its key;
 * CommitWrites sends the marked keys' records to the function given to Open.
 */
#include "platform/store/browser_preference_store.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace platform {
namespace {

constexpr const char* kIntType = "int";
constexpr const char* kFloatType = "float";
constexpr const char* kStringType = "string";

// The value of one record, or why it is damaged.
Result<PreferenceStore::Value> ReadRecord(const nlohmann::json& record) {
  if (!record.is_object()) return Fail("a record that is not an object");
  const auto key = record.find("key");
  const auto type = record.find("type");
  const auto value = record.find("value");
  if (key == record.end() || !key->is_string() || key->get_ref<const std::string&>().empty())
    return Fail("a record without a key");
  const std::string& name = key->get_ref<const std::string&>();
  if (type == record.end() || !type->is_string() || value == record.end())
    return Fail("the record of \"" + name + "\" has no type or no value");
  const std::string& kind = type->get_ref<const std::string&>();
  // The stored type name decides how the number is read: 3.0 is refused as an int, while 3 is
  // accepted as a float.
  if (kind == kIntType && value->is_number_integer()) {
    // Read as 64 bits so that 3000000000 reaches the range check uncut; it then falls through to
    // the failure at the end.
    const auto number = value->get<std::int64_t>();
    if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())
      return PreferenceStore::Value(static_cast<int>(number));
  } else if (kind == kFloatType && value->is_number()) {
    const double number = value->get<double>();
    if (std::isfinite(number) && std::fabs(number) <= std::numeric_limits<float>::max())
      return PreferenceStore::Value(static_cast<float>(number));
  } else if (kind == kStringType && value->is_string()) {
    return PreferenceStore::Value(value->get<std::string>());
  }
  return Fail("the record of \"" + name + "\" holds " + value->dump() + ", which is no " + kind +
              " value");
}

nlohmann::json RecordOf(const std::string& key, const PreferenceStore::Value& value) {
  nlohmann::json record = {{"key", key}};
  if (const int* number = std::get_if<int>(&value)) {
    record["type"] = kIntType;
    record["value"] = *number;
  } else if (const float* real = std::get_if<float>(&value)) {
    record["type"] = kFloatType;
    // Widened to double, which holds every finite float exactly, so ReadRecord's cast gives the
    // same float back.
    record["value"] = *real;
  } else {
    record["type"] = kStringType;
    record["value"] = std::get<std::string>(value);
  }
  return record;
}

}  // namespace

Result<std::unique_ptr<BrowserPreferenceStore>> BrowserPreferenceStore::Open(
    const std::string& records, const std::string& where, CommitRecords commit) {
  // The false turns exceptions off: unreadable text, even an empty string, gives a discarded
  // value. A store without records is "[]".
  const nlohmann::json parsed = nlohmann::json::parse(records, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_array())
    return Fail(where + " is damaged: its records cannot be read; it is left as it is");
  std::unique_ptr<BrowserPreferenceStore> store(new BrowserPreferenceStore(std::move(commit)));
  for (const nlohmann::json& record : parsed) {
    auto value = ReadRecord(record);
    if (!value) return Fail(where + " is damaged: " + value.Error() + "; it is left as it is");
    // Bypasses Write so that loaded values are not marked as changed. A repeated key keeps its
    // last value.
    store->_values[record["key"].get<std::string>()] = std::move(value).Value();
  }
  return store;
}

void BrowserPreferenceStore::Write(const std::string& key, Value value) {
  PreferenceStore::Write(key, std::move(value));
  _dirty.insert(key);
}

bool BrowserPreferenceStore::CommitWrites() {
  if (_dirty.empty()) return true;
  nlohmann::json records = nlohmann::json::array();
  // Values are looked up only now, so the latest write goes out; at() requires each marked key to
  // be present still.
  for (const std::string& key : _dirty) records.push_back(RecordOf(key, _values.at(key)));
  if (!_commit(records.dump())) {
    LogError("the progress could not be saved in the browser's storage; it is kept to retry");
    return false;
  }
  // Reached only on success; after a failure the marks stay and the next call sends those keys
  // again.
  _dirty.clear();
  Committed();
  return true;
}

}  // namespace platform
