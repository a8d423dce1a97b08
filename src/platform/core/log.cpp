/*
 * Passes each message through the minimum level into a short history and then to the sinks, or to
 * stderr when there are none. The state behind it is built on first use, so code that runs before
 * main can log too. LogCapture is itself a sink from its constructor to its destructor, so stderr
 * stays quiet while one lives.
 */
#include "platform/core/log.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <utility>

namespace platform {
namespace {

struct LogState {
  std::vector<std::pair<int, Log::Sink>> sinks;
  std::deque<LogRecord> recent;
  // Ids count up and are not handed out again, so a stale id cannot remove a later sink.
  int nextId = 1;
  LogLevel minimum = LogLevel::Info;
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

void Log::Write(LogLevel level, std::string message) {
  LogState& state = State();
  LogRecord record{level, std::move(message)};
  // Relies on the enumerators rising from Debug to Error: with the minimum at Warning, an Info
  // record is neither kept nor delivered.
  if (level >= state.minimum) {
    state.recent.push_back(record);
    if (state.recent.size() > kRecentRecords) state.recent.pop_front();
  }
  if (state.sinks.empty()) {
    if (level >= state.minimum)
      std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), record.message.c_str());
    return;
  }
  // A copy, so that a sink may add or remove sinks while it runs.
  auto sinks = state.sinks;
  // A sink removed by an earlier one in this loop is still called for this record; one added
  // starts with the next.
  for (auto& [id, sink] : sinks) {
    if (level >= state.minimum) sink(record);
  }
}

std::vector<LogRecord> Log::Recent() {
  const auto& recent = State().recent;
  return {recent.begin(), recent.end()};
}

int Log::AddSink(Sink sink) {
  LogState& state = State();
  int id = state.nextId++;
  state.sinks.emplace_back(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  auto& sinks = State().sinks;
  std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetMinimumLevel(LogLevel level) { State().minimum = level; }

// The callback holds this object's address, so a capture must stay where it was made. _records is
// declared before _sink and so exists before the first call can arrive.
LogCapture::LogCapture()
    : _sink(Log::AddSink([this](const LogRecord& record) { _records.push_back(record); })) {}

LogCapture::~LogCapture() { Log::RemoveSink(_sink); }

std::vector<std::string> LogCapture::Messages(LogLevel level) const {
  std::vector<std::string> out;
  for (const auto& record : _records)
    if (record.level == level) out.push_back(record.message);
  return out;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  return std::any_of(_records.begin(), _records.end(), [&](const LogRecord& record) {
    return record.level == level && record.message.find(text) != std::string::npos;
  });
}

}  // namespace platform
