#include "platform/store/sqlite_preference_store.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/core/log.h"

namespace platform {
namespace {

constexpr const char* kIntType = "int";
constexpr const char* kFloatType = "float";
constexpr const char* kStringType = "string";

// Appends rather than concatenates: GCC 12 at -O3 reports a false -Wrestrict on `"\"" + text`.
std::string Quoted(const std::filesystem::path& path) {
  std::string quoted = path.string();
  quoted.insert(quoted.begin(), '"');
  quoted.push_back('"');
  return quoted;
}

// Finalizes a one-off statement on every path out of a function.
struct OneOffStatement {
  sqlite3_stmt* statement = nullptr;
  ~OneOffStatement() { sqlite3_finalize(statement); }
};

// Steps a reusable statement to completion and rewinds it. On failure SQLite's message for the
// step stays readable through sqlite3_errmsg.
bool Run(sqlite3_stmt* statement) {
  const int result = sqlite3_step(statement);
  sqlite3_reset(statement);
  return result == SQLITE_DONE;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  const int bytes = sqlite3_column_bytes(statement, column);
  return text ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
}

const char* StorageName(int storage) {
  switch (storage) {
    case SQLITE_INTEGER:
      return "integer";
    case SQLITE_FLOAT:
      return "real";
    case SQLITE_TEXT:
      return "text";
    case SQLITE_BLOB:
      return "blob";
    default:
      return "null";
  }
}

// Reads one row's value as the type the row names; false when the row holds no value this store
// could have written (an edited or foreign file).
bool ReadValue(sqlite3_stmt* row, const std::string& type, PreferenceStore::Value* value) {
  const int storage = sqlite3_column_type(row, 2);
  if (type == kIntType) {
    if (storage != SQLITE_INTEGER) return false;
    const std::int64_t number = sqlite3_column_int64(row, 2);
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
      return false;
    *value = static_cast<int>(number);
    return true;
  }
  if (type == kFloatType) {
    // SQLite stores a bound NaN as NULL.
    if (storage == SQLITE_NULL) {
      *value = std::numeric_limits<float>::quiet_NaN();
      return true;
    }
    if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) return false;
    const double number = sqlite3_column_double(row, 2);
    if (std::isfinite(number) && std::fabs(number) > std::numeric_limits<float>::max())
      return false;
    *value = static_cast<float>(number);
    return true;
  }
  if (type == kStringType) {
    if (storage != SQLITE_TEXT) return false;
    *value = ColumnText(row, 2);
    return true;
  }
  return false;
}

// Describes why `file` could not be opened as a store, telling damage apart from other failures.
std::string DescribeOpenFailure(sqlite3* db, const std::filesystem::path& file, const char* what) {
  const int code = sqlite3_errcode(db);
  const std::string message = sqlite3_errmsg(db);
  if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT) {
    return "Preferences file " + Quoted(file) +
           " is damaged or is not a database; it was left unchanged (" + message + ")";
  }
  if (code == SQLITE_BUSY) {
    return "Preferences file " + Quoted(file) +
           " is in use by another program (is the game already running?): " + message;
  }
  return "Cannot " + std::string(what) + " preferences file " + Quoted(file) + ": " + message;
}

const char* FileTypeName(std::filesystem::file_type type) {
  switch (type) {
    case std::filesystem::file_type::directory:
      return "a folder";
    case std::filesystem::file_type::fifo:
      return "a named pipe";
    case std::filesystem::file_type::socket:
      return "a socket";
    case std::filesystem::file_type::character:
      return "a character device";
    case std::filesystem::file_type::block:
      return "a block device";
    default:
      return "not a regular file";
  }
}

// Only a regular file can hold a store. Anything else is refused before it is opened: opening a
// named pipe to read it waits until some program opens it to write.
Status CheckRegularFile(const std::filesystem::path& file) {
  std::error_code failure;
  const std::filesystem::file_type type = std::filesystem::status(file, failure).type();
  if (type == std::filesystem::file_type::not_found || type == std::filesystem::file_type::regular)
    return {};
  if (failure)
    return Fail("Cannot read preferences file " + Quoted(file) + ": " + failure.message());
  return Fail("Preferences file " + Quoted(file) + " is " + FileTypeName(type) +
              ", not a regular file; it was left unchanged");
}

// An absent or empty file is a new store; anything else must start as an SQLite database does.
Status CheckHeader(const std::filesystem::path& file) {
  if (Status regular = CheckRegularFile(file); !regular) return regular;
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  constexpr std::string_view kHeader("SQLite format 3\0", 16);
  std::string start(kHeader.size(), '\0');
  in.read(start.data(), static_cast<std::streamsize>(start.size()));
  const std::size_t read = static_cast<std::size_t>(in.gcount());
  if (read == 0 || start == kHeader) return {};
  return Fail("Preferences file " + Quoted(file) +
              " is damaged or is not a database; it was left unchanged (it does not start with "
              "an SQLite header)");
}

// The file as an SQLite URI that reads it as it stands, without the write-ahead log's side files.
std::string ImmutableUri(const std::filesystem::path& file) {
  std::string uri = "file:";
  for (const char c : file.string()) {
    if (c == '%' || c == '?' || c == '#') {
      constexpr const char* kHex = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[static_cast<unsigned char>(c) >> 4];
      uri += kHex[static_cast<unsigned char>(c) & 15];
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

// Failures that say the file or its folder refuses access, not that the file is damaged.
bool IsRefusedAccess(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY || primary == SQLITE_PERM ||
         primary == SQLITE_IOERR || primary == SQLITE_AUTH;
}

}  // namespace

Result<std::unique_ptr<SqlitePreferenceStore>> SqlitePreferenceStore::Open(
    const std::filesystem::path& file) {
  if (file.has_parent_path()) {
    std::error_code failure;
    std::filesystem::create_directories(file.parent_path(), failure);
    if (failure) {
      return Fail("Cannot create folder " + Quoted(file.parent_path()) + " for preferences file " +
                  Quoted(file) + ": " + failure.message());
    }
  }

  // SQLite takes a file too short for its header for a new, empty database and would write over
  // it: anything there that is not a database is a damaged save.
  if (Status header = CheckHeader(file); !header) return Fail(header.Error());

  // Reading a file in WAL mode needs side files beside it; in a folder that refuses them the
  // store still yields its saved values, read-only: through side files already there, else
  // from the main file alone (which holds every save once the last writer closed it).
  int failure = SQLITE_OK;
  auto store = OpenWith(file, file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &failure);
  if (store || !IsRefusedAccess(failure)) return store;
  for (const auto& [name, flags] :
       {std::pair{file.string(), SQLITE_OPEN_READONLY},
        std::pair{ImmutableUri(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI}}) {
    int readOnlyFailure = SQLITE_OK;
    auto readOnly = OpenWith(file, name, flags, &readOnlyFailure);
    if (readOnly) {
      LogWarning("Preferences file " + Quoted(file) + " opened read-only (" + store.Error() +
                 "); changes will not be saved");
      return readOnly;
    }
    // Read this far, the file itself is at fault (such as a damaged row): that is the report.
    if (!IsRefusedAccess(readOnlyFailure)) return readOnly;
  }
  return store;
}

Result<std::unique_ptr<SqlitePreferenceStore>> SqlitePreferenceStore::OpenWith(
    const std::filesystem::path& file, const std::string& name, int flags, int* failure) {
  sqlite3* db = nullptr;
  const int opened = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
  // The store owns the handle from here, so every early return closes it.
  std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(file, db));
  auto fail = [&](std::string message) {
    *failure = db ? sqlite3_extended_errcode(db) : SQLITE_NOMEM;
    return Fail(std::move(message));
  };
  if (opened != SQLITE_OK)
    return fail("Cannot open preferences file " + Quoted(file) + ": " + sqlite3_errmsg(db));
  const bool writable = (flags & SQLITE_OPEN_READONLY) == 0;
  if (Status prepared = store->Prepare(writable); !prepared) return fail(prepared.Error());
  if (Status loaded = store->Load(); !loaded) return fail(loaded.Error());
  // Switching to the log rewrites the file's header, so only a file that opened and read in full
  // is switched: one refused above stays exactly as it was.
  if (writable) {
    if (Status logged = store->UseWriteAheadLog(); !logged) return fail(logged.Error());
  }
  // Commits run at the end of a frame: one that finds the file locked by another program fails
  // at once and is retried at the next frame's commit, rather than holding the frame up while it
  // waits for the lock.
  sqlite3_busy_timeout(db, 0);
  return store;
}

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path file, sqlite3* db)
    : _file(std::move(file)), _db(db) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
  sqlite3_finalize(_begin);
  sqlite3_finalize(_upsert);
  sqlite3_finalize(_commit);
  sqlite3_finalize(_rollback);
  sqlite3_close(_db);
}

Status SqlitePreferenceStore::Prepare(bool writable) {
  auto fail = [&](const char* what) { return Fail(DescribeOpenFailure(_db, _file, what)); };

  // Opening may wait a moment for another program's lock to pass; commits later never wait.
  sqlite3_busy_timeout(_db, 2000);

  // Reads every page before anything is written, so damage is reported here and the file is
  // never touched by a store that could not make sense of it. The full check also compares every
  // index with its table (a store is small).
  {
    OneOffStatement check;
    if (sqlite3_prepare_v2(_db, "PRAGMA integrity_check(1)", -1, &check.statement, nullptr) !=
        SQLITE_OK)
      return fail("read");
    if (sqlite3_step(check.statement) != SQLITE_ROW) return fail("read");
    const std::string verdict = ColumnText(check.statement, 0);
    if (verdict != "ok") {
      return Fail("Preferences file " + Quoted(_file) + " is damaged; it was left unchanged (" +
                  verdict + ")");
    }
  }

  bool hasTable = false;
  {
    OneOffStatement find;
    if (sqlite3_prepare_v2(_db,
                           "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = "
                           "'preferences'",
                           -1, &find.statement, nullptr) != SQLITE_OK)
      return fail("read");
    const int found = sqlite3_step(find.statement);
    if (found != SQLITE_ROW && found != SQLITE_DONE) return fail("read");
    hasTable = found == SQLITE_ROW;
  }
  // Created only when missing: a store in a read-only folder can still open an existing file.
  if (!hasTable && writable &&
      sqlite3_exec(_db,
                   "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, "
                   "value)",
                   nullptr, nullptr, nullptr) != SQLITE_OK)
    return fail("create");

  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&_begin, "BEGIN IMMEDIATE"},
      // An existing key is updated in place: replacing its row would give it a new row id and
      // so change the key's index page too, and each page changed is one more written to the log.
      {&_upsert,
       "INSERT INTO preferences (key, type, value) VALUES (?1, ?2, ?3) ON CONFLICT (key) DO "
       "UPDATE SET type = excluded.type, value = excluded.value"},
      {&_commit, "COMMIT"},
      {&_rollback, "ROLLBACK"},
  };
  for (const auto& [statement, sql] : statements) {
    if (sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) ==
        SQLITE_OK)
      continue;
    // A table that the statements cannot use, such as one with a damaged column name.
    if (hasTable && sqlite3_errcode(_db) == SQLITE_ERROR)
      return Fail("Preferences file " + Quoted(_file) +
                  " is damaged or is not a preference store; it was left unchanged (" +
                  sqlite3_errmsg(_db) + ")");
    return fail("prepare");
  }
  return {};
}

Status SqlitePreferenceStore::UseWriteAheadLog() {
  // A write-ahead log synced only at checkpoints: a commit is one append to the log, and a killed
  // process leaves the log, whose complete commits the next open keeps and whose torn tail it
  // drops. (Only a power cut can lose the last commits.) The store holds the file's lock for as
  // long as it is open: a commit takes no locks, and a second copy of the game cannot open the
  // same file and mix its saves into this one's.
  if (sqlite3_exec(_db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK ||
      sqlite3_exec(_db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) != SQLITE_OK ||
      sqlite3_exec(_db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK)
    return Fail(DescribeOpenFailure(_db, _file, "configure"));
  return {};
}

Status SqlitePreferenceStore::Load() {
  OneOffStatement rows;
  int result = sqlite3_prepare_v2(_db, "SELECT key, type, value FROM preferences", -1,
                                  &rows.statement, nullptr);
  while (result == SQLITE_OK || result == SQLITE_ROW) {
    result = sqlite3_step(rows.statement);
    if (result != SQLITE_ROW) break;
    std::string key = ColumnText(rows.statement, 0);
    const std::string type = ColumnText(rows.statement, 1);
    Value value;
    // A row this store could not have written is damage that the file's checks do not see (a
    // flipped bit in a type or a value). Dropping the key would let the next write of its
    // default replace what was saved, so the whole store is refused and left as it is.
    if (!ReadValue(rows.statement, type, &value)) {
      return Fail("Preferences file " + Quoted(_file) +
                  " is damaged; it was left unchanged (key \"" + key + "\": its " +
                  StorageName(sqlite3_column_type(rows.statement, 2)) + " value is not a valid \"" +
                  type + "\")");
    }
    _values[std::move(key)] = std::move(value);
  }
  if (result != SQLITE_DONE) return Fail(DescribeOpenFailure(_db, _file, "read"));
  return {};
}

void SqlitePreferenceStore::Write(const std::string& key, Value value) {
  auto existing = _values.find(key);
  // An unchanged value has nothing to save (a pending change stays pending).
  if (existing != _values.end() && existing->second == value) return;
  PreferenceStore::Write(key, std::move(value));
  _dirty.insert(key);
}

bool SqlitePreferenceStore::CommitWrites() {
  if (_dirty.empty()) return true;
  if (WriteDirtyKeys()) {
    _dirty.clear();
    if (!_reportedFailure.empty()) {
      LogInfo("Preferences saved to " + Quoted(_file) + " again");
      _reportedFailure.clear();
    }
    Committed();
    return true;
  }
  const int code = sqlite3_errcode(_db);
  const std::string message = sqlite3_errmsg(_db);
  // Some failures end the transaction by themselves; any other is undone here.
  if (!sqlite3_get_autocommit(_db)) Run(_rollback);
  // Retried at every commit, so a failure that lasts (a lock another program holds, a full disk)
  // is reported when it begins rather than at every frame.
  if (message == _reportedFailure) return false;
  _reportedFailure = message;
  const std::string cause = code == SQLITE_BUSY || code == SQLITE_LOCKED
                                ? "another program holds the file's lock (" + message + ")"
                                : message;
  LogError("Cannot save preferences to " + Quoted(_file) + ": " + cause + "; keeping " +
           std::to_string(_dirty.size()) + " unsaved key(s) in memory and retrying at every save");
  return false;
}

bool SqlitePreferenceStore::WriteDirtyKeys() {
  if (!Run(_begin)) return false;
  for (const std::string& key : _dirty) {
    const Value& value = _values.at(key);
    // Static bindings: the key and the value outlive the step, and are cleared right after.
    sqlite3_bind_text64(_upsert, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (const int* number = std::get_if<int>(&value)) {
      sqlite3_bind_text(_upsert, 2, kIntType, -1, SQLITE_STATIC);
      sqlite3_bind_int(_upsert, 3, *number);
    } else if (const float* real = std::get_if<float>(&value)) {
      sqlite3_bind_text(_upsert, 2, kFloatType, -1, SQLITE_STATIC);
      sqlite3_bind_double(_upsert, 3, static_cast<double>(*real));
    } else {
      const std::string& text = std::get<std::string>(value);
      sqlite3_bind_text(_upsert, 2, kStringType, -1, SQLITE_STATIC);
      sqlite3_bind_text64(_upsert, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    const bool written = Run(_upsert);
    sqlite3_clear_bindings(_upsert);
    if (!written) return false;
  }
  return Run(_commit);
}

}  // namespace platform
