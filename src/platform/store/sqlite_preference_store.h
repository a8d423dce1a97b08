#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/result.h"
#include "platform/store/preference_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// A preference store kept in one SQLite file (table `preferences`: key, type, value). Every entry
// is read into memory at open; writes change memory only and are remembered until Commit writes
// all of them in one transaction. The file uses a write-ahead log with synchronous=NORMAL, so a
// process killed at any moment leaves the file as of the last completed commit (or, if killed
// during a commit, possibly that commit), never a mix of two. A file whose folder refuses writes
// is opened read-only: its values load, and every commit fails (logged) and is kept to retry.
// A writable store keeps the file locked while it is open, so a second store of the same file,
// in this process or another, fails to open. A row that this store could not have written (a
// type it does not know, a value that does not fit its type) is damage, refused as such. Not
// thread safe.
class SqlitePreferenceStore final : public PreferenceStore {
 public:
  // Opens `file`, creating its folder and the database if they are missing. Fails with a message
  // naming the file if the folder cannot be created, or the file is not a regular file or cannot
  // be read as a preference database. A damaged file is left exactly as it was.
  static Result<std::unique_ptr<SqlitePreferenceStore>> Open(const std::filesystem::path& file);

  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  const std::filesystem::path& File() const { return _file; }
  std::vector<std::string> UnsavedKeys() const override { return {_dirty.begin(), _dirty.end()}; }

 protected:
  void Write(const std::string& key, Value value) override;
  // Writes every key changed since the last successful commit in one transaction, without
  // waiting for a lock another program holds. On failure keeps the changes to retry on the next
  // commit and returns false; logs an error naming the file and SQLite's message when the
  // failure differs from the one last logged, and a note once commits succeed again.
  bool CommitWrites() override;

 private:
  SqlitePreferenceStore(std::filesystem::path file, sqlite3* db);
  // Opens `name` (the file, or a URI for it) with SQLite's open flags; on failure sets
  // `failure` to SQLite's error code.
  static Result<std::unique_ptr<SqlitePreferenceStore>> OpenWith(const std::filesystem::path& file,
                                                                 const std::string& name, int flags,
                                                                 int* failure);

  // Checks the file and prepares the statements; a writable store also sets the journal up and
  // creates the table when missing.
  Status Prepare(bool writable);
  Status Load();
  Status UseWriteAheadLog();
  bool WriteDirtyKeys();

  std::filesystem::path _file;
  sqlite3* _db = nullptr;
  sqlite3_stmt* _begin = nullptr;
  sqlite3_stmt* _upsert = nullptr;
  sqlite3_stmt* _commit = nullptr;
  sqlite3_stmt* _rollback = nullptr;
  std::set<std::string> _dirty;
  // SQLite's message for the commit failure last logged; empty once a commit succeeds.
  std::string _reportedFailure;
};

}  // namespace platform
