#include "board/systemfiles/actlog.h"

#include <cstdio>
#include <vector>

#include "line/foreigntext.h"

#include "platform/dosfile.h"
#include "platform/dosstream.h"

namespace board {

ActivityLog::ActivityLog(line::TrackedFiles& files, const LogSettings& settings,
                         std::function<int()> usernumber,
                         std::function<void(std::string_view)> notice)
    : files_(files),
      settings_(settings),
      usernumber_(std::move(usernumber)),
      notice_(std::move(notice)) {}

void ActivityLog::printtolog(std::string_view format, std::initializer_list<line::FormatArg> args) {
  if (!settings_.enabled) return;
  // A value never brings a line end or an escape of its own into the log.
  std::vector<std::string> escaped;
  std::vector<line::FormatArg> values;
  escaped.reserve(args.size());
  for (const line::FormatArg& arg : args) {
    if (const std::string_view* text = arg.text()) {
      escaped.push_back(line::escapecontrol(*text, line::LineEnds::Escape));
      values.emplace_back(escaped.back());
    } else {
      values.push_back(arg);
    }
  }
  logtext(line::cformat(format, values, 2000).text);
}

void ActivityLog::logtext(std::string_view text) {
  if (!settings_.enabled) return;
  if (buffer_.size() > kFlushAbove) flushlog();
  const int user = usernumber_ ? usernumber_() : 0;
  std::string line = user > 0 ? line::cformat("%-3d ", {user}, 16).text : std::string("    ");
  line.append(line::escapecontrol(text, line::LineEnds::Keep));
  // A line that would not fit even an empty buffer is cut to the buffer.
  if (buffer_.size() + line.size() > kBufferSize) flushlog();
  if (line.size() > kBufferSize) line.resize(kBufferSize);
  buffer_.append(line);
  keepwithinlimit();
}

void ActivityLog::adopt(std::string_view lines) {
  buffer_.insert(0, lines.substr(0, kKeptLimit));
  keepwithinlimit();
}

// While the file refuses its lines they stay here, the newest ones when
// they grow past the limit; the file is told how many went.
void ActivityLog::keepwithinlimit() {
  while (buffer_.size() > kKeptLimit) {
    const std::size_t end = buffer_.find('\n');
    buffer_.erase(0, end == std::string::npos ? buffer_.size() - kKeptLimit : end + 1);
    ++lost_;
  }
}

void ActivityLog::tell(std::string_view text) {
  if (notice_) notice_(text);
}

void ActivityLog::flushlog() {
  if (buffer_.empty() && lost_ == 0) return;
  // Text files on disk keep CR LF line ends.
  std::string out;
  if (lost_ > 0)
    out = line::cformat("    %d log lines were lost while the log could not be written\r\n",
                        {lost_}, 120)
              .text;
  out.reserve(out.size() + buffer_.size() + buffer_.size() / 16);
  for (char c : buffer_) {
    if (c == '\n') out += '\r';
    out += c;
  }
  line::TrackedStream f = files_.trackedopen(settings_.logfile, "ab");
  bool written = false;
  long size = 0;
  if (f != nullptr) {
    const long start = std::fseek(f, 0, SEEK_END) == 0 ? std::ftell(f) : -1;
    written = std::fwrite(out.data(), 1, out.size(), f) == out.size() && std::fflush(f) == 0;
    // A half-written flush is taken back: the whole of it comes again later.
    if (!written && start >= 0) platform::truncatestream(f, start);
    size = std::ftell(f);
    written = f.close() && written;
  }
  if (!written) {
    if (!failing_)
      tell("The activity log could not be written; its lines are kept until it can be.");
    failing_ = true;
    return;
  }
  buffer_.clear();
  lost_ = 0;
  if (failing_) tell("The activity log is written again.");
  failing_ = false;
  if (settings_.logsizemax != 0 && size > settings_.logsizemax - 8000)
    platform::removefile(settings_.logfile);
}

}  // namespace board
