#include "platform/store/sqlite_preference_store.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/core/log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<fs::path> FilesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
  return files;
}

// Runs `action` when the scope ends, however it ends.
struct AtScopeExit {
  std::function<void()> action;
  ~AtScopeExit() { action(); }
};

class SqlitePreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    _folder = fs::temp_directory_path() /
              ("ampfield-prefs-" + std::to_string(getpid()) + "-" + test->name());
    fs::remove_all(_folder);
  }

  void TearDown() override {
    std::error_code ignored;
    fs::permissions(Folder(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(_folder, ignored);
  }

  // Nested, so every test also covers creating the missing folder.
  fs::path Folder() const { return _folder / "settings"; }
  fs::path File() const { return Folder() / "preferences.db"; }

  std::unique_ptr<SqlitePreferenceStore> OpenStore() {
    auto store = SqlitePreferenceStore::Open(File());
    if (!store) {
      ADD_FAILURE() << store.Error();
      return nullptr;
    }
    return std::move(store).Value();
  }

  // Opens a store, saves once, then makes the location refuse writes with `block`: a later save
  // must fail loudly, keep everything in memory, and succeed once `unblock` has run.
  void ExpectFailedSaveIsLoggedAndRetried(const std::function<void()>& block,
                                          const std::function<void()>& unblock,
                                          const std::string& sqliteMessage) {
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    store->SetInt("volume", 3);
    ASSERT_TRUE(store->Commit());

    {
      block();
      AtScopeExit restore{unblock};
      store->SetInt("volume", 7);
      store->SetString("name", "Ada");
      LogCapture log;
      EXPECT_FALSE(store->Commit());
      EXPECT_TRUE(log.Contains(LogLevel::Error, File().string()))
          << ::testing::PrintToString(log.Messages(LogLevel::Error));
      EXPECT_TRUE(log.Contains(LogLevel::Error, sqliteMessage))
          << ::testing::PrintToString(log.Messages(LogLevel::Error));

      // The store keeps working from memory and still owes both keys.
      EXPECT_EQ(store->GetInt("volume"), 7);
      EXPECT_EQ(store->GetString("name"), "Ada");
      EXPECT_EQ(store->UnsavedKeys().size(), 2u);
      store->SetFloat("gamma", 1.5f);
      EXPECT_FALSE(store->Commit());
    }

    EXPECT_TRUE(store->Commit());
    EXPECT_EQ(store->UnsavedKeys().size(), 0u);
    store.reset();
    auto reopened = OpenStore();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetInt("volume"), 7);
    EXPECT_EQ(reopened->GetString("name"), "Ada");
    EXPECT_EQ(reopened->GetFloat("gamma"), 1.5f);
  }

  fs::path _folder;
};

TEST_F(SqlitePreferenceStoreTest, EveryTypeRoundTripsAcrossReopen) {
  const std::map<std::string, PreferenceStore::Value> written = {
      {"int.zero", 0},
      {"int.min", std::numeric_limits<int>::min()},
      {"int.max", std::numeric_limits<int>::max()},
      {"float.fraction", 0.1f},
      {"float.negative-zero", -0.0f},
      {"float.max", std::numeric_limits<float>::max()},
      {"float.denormal", std::numeric_limits<float>::denorm_min()},
      {"float.infinity", -std::numeric_limits<float>::infinity()},
      {"string.empty", ""s},
      {"string.unicode", "Grüße, 世界"s},
      {"string.embedded-nul", "before\0after"s},
      {"string.long", std::string(100000, 'x')},
  };
  {
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    for (const auto& [key, value] : written) {
      std::visit(
          [&, &key = key](const auto& typed) {
            using T = std::decay_t<decltype(typed)>;
            if constexpr (std::is_same_v<T, int>) store->SetInt(key, typed);
            if constexpr (std::is_same_v<T, float>) store->SetFloat(key, typed);
            if constexpr (std::is_same_v<T, std::string>) store->SetString(key, typed);
          },
          value);
    }
    store->SetFloat("float.nan", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(store->Commit());
  }

  auto reopened = OpenStore();
  ASSERT_NE(reopened, nullptr);
  auto loaded = reopened->Entries();
  ASSERT_TRUE(loaded.contains("float.nan"));
  EXPECT_TRUE(std::isnan(std::get<float>(loaded.at("float.nan"))));
  loaded.erase("float.nan");
  EXPECT_EQ(loaded, written);
  EXPECT_TRUE(std::signbit(reopened->GetFloat("float.negative-zero")));
}

TEST_F(SqlitePreferenceStoreTest, OnlySavedWritesSurviveReopen) {
  {
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    store->SetInt("level", 1);
    EXPECT_EQ(store->UnsavedKeys().size(), 1u);
    ASSERT_TRUE(store->Commit());
    EXPECT_EQ(store->UnsavedKeys().size(), 0u);

    store->SetInt("level", 1);  // unchanged: nothing owed
    EXPECT_EQ(store->UnsavedKeys().size(), 0u);
    store->SetInt("level", 2);
    store->SetString("unsaved", "lost");
    EXPECT_EQ(store->GetInt("level"), 2);  // visible at once, before any save
  }
  auto reopened = OpenStore();
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->GetInt("level"), 1);
  EXPECT_FALSE(reopened->HasKey("unsaved"));
}

// Two running copies of the game on one data folder would each save their own progress into
// the same file, key by key: the second is refused instead, and the first saves on.
TEST_F(SqlitePreferenceStoreTest, FileOpenInAnotherStoreIsRefusedUntilThatStoreCloses) {
  auto first = OpenStore();
  ASSERT_NE(first, nullptr);
  first->SetInt("level", 3);
  ASSERT_TRUE(first->Commit());

  auto second = SqlitePreferenceStore::Open(File());
  ASSERT_FALSE(second);
  EXPECT_NE(second.Error().find(File().string()), std::string::npos) << second.Error();
  EXPECT_NE(second.Error().find("in use by another program"), std::string::npos) << second.Error();

  first->SetInt("level", 4);
  EXPECT_TRUE(first->Commit());
  first.reset();
  auto reopened = OpenStore();
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->GetInt("level"), 4);
}

// Another program (here a second connection) may take the file's write lock before the store's
// first commit. A commit then fails at once instead of waiting for the lock, keeps the changes
// for the next commit and is reported once. The other program lets go when the commits have
// returned, or after a second if they still wait then: a commit that waits would then succeed.
TEST_F(SqlitePreferenceStoreTest, CommitsDoNotWaitForALockAnotherProgramHolds) {
  {
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    store->SetInt("volume", 3);
    ASSERT_TRUE(store->Commit());
  }
  auto store = OpenStore();
  ASSERT_NE(store, nullptr);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; UPDATE preferences SET value = value", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  std::mutex mutex;
  std::condition_variable wake;
  bool committed = false;
  std::thread letGo([&] {
    std::unique_lock lock(mutex);
    wake.wait_for(lock, std::chrono::seconds(1), [&] { return committed; });
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
  });
  LogCapture log;
  store->SetInt("volume", 4);
  const bool first = store->Commit();
  store->SetString("name", "Ada");
  const bool second = store->Commit();
  {
    std::lock_guard lock(mutex);
    committed = true;
  }
  wake.notify_one();
  letGo.join();

  EXPECT_FALSE(first);
  EXPECT_FALSE(second);
  const std::vector<std::string> errors = log.Messages(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
  EXPECT_NE(errors[0].find(File().string()), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("another program"), std::string::npos) << errors[0];
  EXPECT_EQ(store->UnsavedKeys(), (std::vector<std::string>{"name", "volume"}));

  EXPECT_TRUE(store->Commit());
  EXPECT_TRUE(store->UnsavedKeys().empty());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "saved to \"" + File().string() + "\" again"));
  store.reset();
  auto reopened = OpenStore();
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->GetInt("volume"), 4);
  EXPECT_EQ(reopened->GetString("name"), "Ada");
}

TEST_F(SqlitePreferenceStoreTest, KeyChangingTypeKeepsOnlyTheNewType) {
  {
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    store->SetInt("saved-between", 5);
    store->SetInt("changed-twice", 5);
    ASSERT_TRUE(store->Commit());
    store->SetString("saved-between", "five");
    ASSERT_TRUE(store->Commit());
    // Two changes before one save: only the last type reaches the file.
    store->SetFloat("changed-twice", 5.5f);
    store->SetString("changed-twice", "five and a half");
    ASSERT_TRUE(store->Commit());
  }
  auto reopened = OpenStore();
  ASSERT_NE(reopened, nullptr);
  const std::map<std::string, PreferenceStore::Value> expected = {
      {"saved-between", "five"s}, {"changed-twice", "five and a half"s}};
  EXPECT_EQ(reopened->Entries(), expected);
  EXPECT_EQ(reopened->GetInt("saved-between", -1), -1);
  EXPECT_EQ(reopened->GetFloat("changed-twice", -1.0f), -1.0f);
}

TEST_F(SqlitePreferenceStoreTest, KeysAndValuesWithSqlMetacharactersAreStoredVerbatim) {
  const std::vector<std::string> texts = {
      "it's",       "\"double\"",  "'; DROP TABLE preferences; --", "?1 ?2 :name @x $y",
      "50% _under", "back\\slash", "semi;colon\nnew line",          "nul\0byte"s,
      "",
  };
  {
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    for (const std::string& text : texts) store->SetString(text, text + "|value");
    ASSERT_TRUE(store->Commit());
  }
  auto reopened = OpenStore();
  ASSERT_NE(reopened, nullptr);
  std::map<std::string, PreferenceStore::Value> expected;
  for (const std::string& text : texts) expected[text] = text + "|value";
  EXPECT_EQ(reopened->Entries(), expected);
}

TEST_F(SqlitePreferenceStoreTest, SaveRefusedByTheFileSystemIsLoggedAndRetried) {
  // A file size limit of zero makes every write that grows a file fail, as a full disk does.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  void (*savedHandler)(int) = nullptr;
  ExpectFailedSaveIsLoggedAndRetried(
      [&] {
        savedHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit none = saved;
        none.rlim_cur = 0;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
      },
      [&] {
        setrlimit(RLIMIT_FSIZE, &saved);
        signal(SIGXFSZ, savedHandler);
      },
      "disk I/O error");
}

TEST_F(SqlitePreferenceStoreTest, SaveInReadOnlyFolderIsLoggedAndRetried) {
  if (geteuid() == 0) GTEST_SKIP() << "folder permissions do not bind root";
  ExpectFailedSaveIsLoggedAndRetried(
      [&] {
        fs::permissions(Folder(), fs::perms::owner_read | fs::perms::owner_exec,
                        fs::perm_options::replace);
      },
      [&] { fs::permissions(Folder(), fs::perms::owner_all, fs::perm_options::replace); },
      "attempt to write a readonly database");
}

TEST_F(SqlitePreferenceStoreTest, StoreInReadOnlyFolderStillLoadsItsValues) {
  if (geteuid() == 0) GTEST_SKIP() << "folder permissions do not bind root";
  {
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    store->SetInt("volume", 4);
    ASSERT_TRUE(store->Commit());
  }
  fs::permissions(Folder(), fs::perms::owner_read | fs::perms::owner_exec,
                  fs::perm_options::replace);
  AtScopeExit restore{
      [&] { fs::permissions(Folder(), fs::perms::owner_all, fs::perm_options::replace); }};
  auto store = OpenStore();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("volume"), 4);
}

TEST_F(SqlitePreferenceStoreTest, FolderThatCannotBeCreatedIsNamedInTheError) {
  WriteBytes(_folder / "occupied", "a file where a folder should be");
  const fs::path file = _folder / "occupied" / "preferences.db";
  auto store = SqlitePreferenceStore::Open(file);
  ASSERT_FALSE(store.Ok());
  EXPECT_NE(store.Error().find(file.string()), std::string::npos) << store.Error();
}

// Bytes of a real store whose second page (the table's root) has been overwritten.
std::string StoreFileWithOverwrittenPage(const fs::path& file) {
  {
    auto opened = SqlitePreferenceStore::Open(file);
    if (!opened) return {};
    auto& store = opened.Value();
    for (int i = 0; i < 200; ++i) store->SetString("key" + std::to_string(i), std::string(80, 'v'));
    if (!store->Commit()) return {};
  }
  std::string bytes = ReadBytes(file);
  fs::remove(file);
  constexpr std::size_t kPageSize = 4096;
  if (bytes.size() < 3 * kPageSize) return {};
  std::fill_n(bytes.begin() + kPageSize, kPageSize, '\xA5');
  return bytes;
}

// A damaged store kept beside this test.
std::string DamagedStore(const char* name) {
  std::ifstream in(fs::path(__FILE__).parent_path() / "data" / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(SqlitePreferenceStoreTest, DamagedFileIsReportedAndLeftUntouched) {
  std::string randomBytes(8192, '\0');
  std::mt19937 random(7);
  for (char& byte : randomBytes) byte = static_cast<char>(random());
  std::string headerThenGarbage = "SQLite format 3"s + '\0' + std::string(4080, 'G');

  const std::string overwrittenPage = StoreFileWithOverwrittenPage(_folder / "source.db");
  ASSERT_FALSE(overwrittenPage.empty());

  const std::pair<const char*, std::string> damages[] = {
      {"random bytes", randomBytes},
      {"text file", "volume=3\nname=Ada\n"},
      {"database header then garbage", headerThenGarbage},
      {"store with an overwritten page", overwrittenPage},
      {"one byte", "x"},
      // One flipped bit made a key in the table differ from its entry in the key index: every
      // page reads, only the full check sees it.
      {"store whose key index disagrees with its table", DamagedStore("index_mismatch.db")},
      // One flipped bit renamed the column "value": the file checks as sound, and switching it
      // to the write-ahead log before finding the table unusable rewrote its header.
      {"store whose value column is misnamed", DamagedStore("column_name_bitflip.db")},
  };
  for (const auto& [name, bytes] : damages) {
    SCOPED_TRACE(name);
    WriteBytes(File(), bytes);
    auto store = SqlitePreferenceStore::Open(File());
    ASSERT_FALSE(store.Ok());
    const std::string& error = store.Error();
    EXPECT_NE(error.find(File().string()), std::string::npos) << error;
    EXPECT_NE(error.find("damaged"), std::string::npos) << error;
    EXPECT_EQ(ReadBytes(File()), bytes);
    EXPECT_EQ(FilesIn(Folder()), std::vector<fs::path>{File()});
  }
}

// The message of a failed open of `file`, from a child process killed if it has not answered
// within `patience`: none when the open hung or succeeded. A hanging open thus fails the test
// instead of stopping it.
std::optional<std::string> OpenFailureWithin(const fs::path& file, std::chrono::seconds patience) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    close(pipeFds[0]);
    auto store = SqlitePreferenceStore::Open(file);
    const std::string answer = store ? "" : store.Error();
    const bool sent =
        write(pipeFds[1], answer.data(), answer.size()) == static_cast<ssize_t>(answer.size());
    _exit(store || !sent ? 1 : 0);
  }
  close(pipeFds[1]);
  std::string answer;
  pollfd waiting{pipeFds[0], POLLIN, 0};
  const bool answered = poll(&waiting, 1, static_cast<int>(patience.count() * 1000)) > 0;
  if (!answered) ::kill(child, SIGKILL);
  char buffer[4096];
  for (ssize_t bytes; answered && (bytes = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
    answer.append(buffer, static_cast<std::size_t>(bytes));
  close(pipeFds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!answered || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return answer;
}

// Only a regular file can be a store. A named pipe would block the open until some writer came
// along; a folder or a device is refused just as plainly, and whatever is there stays.
TEST_F(SqlitePreferenceStoreTest, AnythingButARegularFileIsRefusedAtOnceAndLeftInPlace) {
  const std::pair<const char*, std::function<void()>> kinds[] = {
      {"named pipe", [&] { ASSERT_EQ(mkfifo(File().c_str(), 0600), 0); }},
      {"folder", [&] { fs::create_directory(File()); }},
      {"link to a device", [&] { fs::create_symlink("/dev/null", File()); }},
  };
  for (const auto& [kind, make] : kinds) {
    SCOPED_TRACE(kind);
    fs::remove_all(Folder());
    fs::create_directories(Folder());
    make();
    const fs::file_type made = fs::symlink_status(File()).type();
    const std::optional<std::string> failure = OpenFailureWithin(File(), std::chrono::seconds(20));
    ASSERT_TRUE(failure.has_value()) << "the open hung or succeeded";
    EXPECT_NE(failure->find(File().string()), std::string::npos) << *failure;
    EXPECT_NE(failure->find("not a regular file"), std::string::npos) << *failure;
    EXPECT_EQ(fs::symlink_status(File()).type(), made);
    EXPECT_EQ(FilesIn(Folder()), std::vector<fs::path>{File()});
  }
}

// A row whose type or value this store could not have written, while the file itself checks as
// sound (one flipped bit can do it): dropping the key would let its default overwrite the saved
// value, so the store is refused like any other damage.
TEST_F(SqlitePreferenceStoreTest, RowsItCouldNotHaveWrittenAreRefusedAsDamage) {
  const std::pair<const char*, const char*> rows[] = {
      {"Coins", "('Coins', 'inu', 620)"},  // a type's name with a flipped bit
      {"Helper3LevelOpen", "('Helper3LevelOpen', 'int', NULL)"},
      {"unknown-type", "('unknown-type', 'colour', 'red')"},
      {"too-big", "('too-big', 'int', 1099511627776)"},
      {"int-as-text", "('int-as-text', 'int', '12')"},
      {"string-as-number", "('string-as-number', 'string', 3)"},
      {"float-too-big", "('float-too-big', 'float', 1e300)"},
  };
  for (const auto& [key, row] : rows) {
    SCOPED_TRACE(key);
    fs::remove_all(Folder());
    {
      auto store = OpenStore();
      ASSERT_NE(store, nullptr);
      store->SetInt("good", 7);
      ASSERT_TRUE(store->Commit());
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, ("INSERT INTO preferences VALUES "s + row).c_str(), nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const std::string bytes = ReadBytes(File());

    auto store = SqlitePreferenceStore::Open(File());
    ASSERT_FALSE(store.Ok());
    for (const std::string& part : {File().string(), "damaged"s, "\""s + key + "\""})
      EXPECT_NE(store.Error().find(part), std::string::npos) << store.Error();
    EXPECT_EQ(ReadBytes(File()), bytes);
    EXPECT_EQ(FilesIn(Folder()), std::vector<fs::path>{File()});

    // Where the store could only be read, the damage is still what is reported.
    const fs::path blocker = File().string() + "-wal";
    fs::create_directory(blocker);
    auto readOnly = SqlitePreferenceStore::Open(File());
    fs::remove(blocker);
    ASSERT_FALSE(readOnly.Ok());
    EXPECT_NE(readOnly.Error().find("damaged"), std::string::npos) << readOnly.Error();
    EXPECT_EQ(ReadBytes(File()), bytes);
  }
}

// The child side of the kill test: saves the same counter under every key, over and over, and
// reports each completed save through `ackFd`.
[[noreturn]] void WriteCountersUntilKilled(const fs::path& file, int ackFd, int keyCount) {
  auto opened = SqlitePreferenceStore::Open(file);
  if (!opened) _exit(3);
  auto& store = opened.Value();
  int counter = store->GetInt("counter0");
  for (;;) {
    ++counter;
    for (int key = 0; key < keyCount; ++key)
      store->SetInt("counter" + std::to_string(key), counter);
    store->SetString("label", std::to_string(counter));
    store->SetFloat("ratio", static_cast<float>(counter));
    if (!store->Commit()) _exit(4);
    if (write(ackFd, &counter, sizeof counter) != sizeof counter) _exit(5);
  }
}

enum class PipeState { Idle, Read, Closed };

// Reads the acknowledged counters waiting in the pipe, waiting at most `timeout` for the first.
PipeState ReadAcks(int fd, std::chrono::milliseconds timeout, int* lastAck) {
  pollfd waiting{fd, POLLIN, 0};
  if (poll(&waiting, 1, static_cast<int>(timeout.count())) <= 0) return PipeState::Idle;
  int acks[256];
  const ssize_t bytes = read(fd, acks, sizeof acks);
  if (bytes <= 0) return PipeState::Closed;
  // Each ack is one write below PIPE_BUF, so reads never split one.
  const auto count = static_cast<std::size_t>(bytes) / sizeof(int);
  if (count > 0) *lastAck = acks[count - 1];
  return PipeState::Read;
}

TEST_F(SqlitePreferenceStoreTest, KilledWriterLeavesOneCompleteSave) {
  // Hundreds of kills at random moments, from before the writer's first save to well into its
  // saving, so that some land inside a commit and some inside the log's checkpoint.
  constexpr int kKeys = 8;
  constexpr int kKills = 300;
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> killAfterUs(0, 8000);

  int durable = 0;  // the counter found in the file after the previous kill
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      WriteCountersUntilKilled(File(), pipeFds[1], kKeys);
    }
    close(pipeFds[1]);

    int lastAck = durable;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::microseconds(killAfterUs(random));
    while (std::chrono::steady_clock::now() < deadline) {
      const auto left =
          std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (ReadAcks(pipeFds[0], left, &lastAck) == PipeState::Closed) break;
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "writer ended by itself with status " << status;
    // The writer is gone, so the pipe holds its last acks and then reports its end.
    while (ReadAcks(pipeFds[0], std::chrono::milliseconds(0), &lastAck) == PipeState::Read) {
    }
    close(pipeFds[0]);

    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    const int found = store->GetInt("counter0");
    for (int key = 1; key < kKeys; ++key)
      EXPECT_EQ(store->GetInt("counter" + std::to_string(key)), found);
    EXPECT_EQ(store->GetString("label", "0"), std::to_string(found));
    EXPECT_EQ(store->GetFloat("ratio"), static_cast<float>(found));
    // The last acknowledged save, or the one that was being written when the kill came.
    EXPECT_GE(found, lastAck);
    EXPECT_LE(found, lastAck + 1);
    durable = found;
  }
  EXPECT_GT(durable, 0) << "the writer never completed a save; the kills proved nothing";
}

// Reading a file in WAL mode needs side files beside it. Where the folder refuses them (here:
// folders stand in their place, which binds root as well as a read-only folder binds others),
// the store opens read-only: the saved values load, and saves fail loudly without touching the
// file.
TEST_F(SqlitePreferenceStoreTest, StoreWhoseLogCannotBeMadeStillLoadsItsValues) {
  {
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    store->SetInt("volume", 4);
    store->SetString("name", "Ada");
    ASSERT_TRUE(store->Commit());
  }
  const std::string saved = ReadBytes(File());
  for (const char* side : {"-wal", "-shm"}) {
    SCOPED_TRACE(side);
    const fs::path blocker = File().string() + side;
    ASSERT_FALSE(fs::exists(blocker)) << "a closed store leaves no side files";
    fs::create_directory(blocker);
    AtScopeExit unblock{[&] { fs::remove(blocker); }};

    LogCapture log;
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("volume"), 4);
    EXPECT_EQ(store->GetString("name"), "Ada");
    store->SetInt("volume", 5);
    EXPECT_FALSE(store->Commit());
    EXPECT_TRUE(log.Contains(LogLevel::Error, File().string()))
        << ::testing::PrintToString(log.Messages(LogLevel::Error));
    EXPECT_EQ(store->UnsavedKeys(), std::vector<std::string>{"volume"});
    store.reset();
    EXPECT_EQ(ReadBytes(File()), saved);
  }
  auto store = OpenStore();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("volume"), 4);
}

}  // namespace
}  // namespace platform
