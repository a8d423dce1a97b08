#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Debug, Info, Warning, Error };

const char* LogLevelName(LogLevel level);

struct LogRecord {
  LogLevel level;
  std::string message;
};

// The process-wide log. Messages go to every sink; with no sink attached they go to stderr
// (Info and above), so a headless run shows warnings without any set-up.
class Log {
 public:
  using Sink = std::function<void(const LogRecord&)>;

  static void Write(LogLevel level, std::string message);

  // Returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);

  // Messages below this level are dropped before reaching any sink.
  static void SetMinimumLevel(LogLevel level);

  // The latest messages that passed the minimum level, oldest first, for an in-game console.
  static constexpr std::size_t kRecentRecords = 100;
  static std::vector<LogRecord> Recent();
};

inline void LogDebug(std::string message) { Log::Write(LogLevel::Debug, std::move(message)); }
inline void LogInfo(std::string message) { Log::Write(LogLevel::Info, std::move(message)); }
inline void LogWarning(std::string message) { Log::Write(LogLevel::Warning, std::move(message)); }
inline void LogError(std::string message) { Log::Write(LogLevel::Error, std::move(message)); }

// Collects every message written while it lives; tests read what was logged through it.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogRecord>& Records() const { return _records; }
  std::vector<std::string> Messages(LogLevel level) const;
  bool Contains(LogLevel level, std::string_view text) const;
  void Clear() { _records.clear(); }

 private:
  std::vector<LogRecord> _records;
  int _sink;
};

}  // namespace platform
