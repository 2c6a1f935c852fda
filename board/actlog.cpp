#include "board/actlog.h"

#include <cstdio>
#include <vector>

#include "line/foreigntext.h"

#include "platform/dosfile.h"

namespace board {

ActivityLog::ActivityLog(line::TrackedFiles& files, const LogSettings& settings,
                         std::function<int()> usernumber)
    : files_(files), settings_(settings), usernumber_(std::move(usernumber)) {}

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
}

void ActivityLog::flushlog() {
  if (buffer_.empty()) return;
  std::FILE* f = files_.trackedopen(settings_.logfile, "ab");
  if (f == nullptr) return;  // the lines stay for the next flush
  // Text files on disk keep CR LF line ends.
  std::string out;
  out.reserve(buffer_.size() + buffer_.size() / 16);
  for (char c : buffer_) {
    if (c == '\n') out += '\r';
    out += c;
  }
  std::fwrite(out.data(), 1, out.size(), f);
  std::fflush(f);
  const long size = std::ftell(f);
  files_.trackedclose(f);
  buffer_.clear();
  if (settings_.logsizemax != 0 && size > settings_.logsizemax - 8000)
    platform::removefile(settings_.logfile);
}

}  // namespace board
