// The activity log: lines that begin with the caller's user number, collected
// in a buffer and appended to the log file now and then.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "line/format.h"
#include "line/trackedfiles.h"

namespace board {

// The environment variable that hands unwritten log lines to the next run.
inline constexpr const char* kUnwrittenLogVariable = "QAR_UNWRITTENLOG";

struct LogSettings {
  bool enabled = true;               // BBS.INI logenabled
  std::string logfile = "log.txt";   // BBS.INI logfile
  std::int64_t logsizemax = 300000;  // BBS.INI LogSizeMax, 0 = no limit
};

class ActivityLog {
 public:
  static constexpr std::size_t kBufferSize = 8000;
  static constexpr std::size_t kFlushAbove = 7000;

  // Unwritten lines kept while the file refuses them (a full disk).
  static constexpr std::size_t kKeptLimit = 64000;

  // notice tells the local screen once that the file refuses its lines, and
  // again when it takes them.
  ActivityLog(line::TrackedFiles& files, const LogSettings& settings,
              std::function<int()> usernumber, std::function<void(std::string_view)> notice = {});

  // One line; the format is the program's own or a sysop-edited text.
  void printtolog(std::string_view format, std::initializer_list<line::FormatArg> args = {});
  // A line whose text is data (never a format).
  void logtext(std::string_view text);
  // Writes the kept lines; on failure they stay for the next flush.
  void flushlog();
  const std::string& pending() const { return buffer_; }
  // Lines an earlier run could not write, to go before this run's.
  void adopt(std::string_view lines);

 private:
  line::TrackedFiles& files_;
  const LogSettings& settings_;
  std::function<int()> usernumber_;
  std::function<void(std::string_view)> notice_;
  std::string buffer_;
  int lost_ = 0;          // lines dropped beyond kKeptLimit since the last write
  bool failing_ = false;  // the last write failed (told once)

  void keepwithinlimit();
  void tell(std::string_view text);
};

}  // namespace board
