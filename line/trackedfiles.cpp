#include "line/trackedfiles.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/asciitext.h"
#include "platform/dosfile.h"

namespace line {
namespace {

constexpr std::int64_t kRetryMs = 10;
constexpr std::size_t kNoticeWidth = 70;
constexpr char kMarkOpen = 16;   // shown instead of "<" once the wait has failed
constexpr char kMarkClose = 17;  // and instead of ">"

struct FileBudget {
  std::string_view name;
  std::int64_t writems;
  std::int64_t readms;
};

constexpr std::array<FileBudget, 13> kBudgets{{
    {"MSGLIST.DAT", 15000, 8000},
    {"USERLOG.DAT", 9000, 9000},
    {"ROOMS.TXT", 9000, 9000},
    {"BBSINFO.TXT", 9000, 9000},
    {"SYSINFO.TXT", 4000, 4000},
    {"SUBADS.TXT", 4000, 4000},
    {"POLL.DAT", 500, 500},
    {"BORDERS.TXT", 500, 500},
    {"FILES.TXT", 3000, 250},
    {"LOG.TXT", 3000, 1000},
    {"PHONE.TXT", 2000, 1000},
    {"CALLERS.TXT", 1000, 1000},
    {"CALLTIME.TXT", 100, 100},
}};

// Node messages and talk files are polled by every node.
constexpr std::int64_t kNodeFileMs = 3000;

bool startswith(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         platform::equalnocase(text.substr(0, prefix.size()), prefix);
}

bool writemode(std::string_view mode) {
  return mode.find_first_of("wWaA+") != std::string_view::npos;
}

std::string_view filename(std::string_view path) {
  const std::size_t cut = path.find_last_of(":/\\");
  return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

std::string notice(std::string_view path, char open, char close) {
  std::string text(1, open);
  if (path.size() > kNoticeWidth) {
    text += "...";
    path = path.substr(path.size() - kNoticeWidth);
  }
  text += path;
  text += close;
  return text;
}

}  // namespace

TrackedFiles::TrackedFiles(platform::Clock& clock, Hooks hooks)
    : clock_(clock), hooks_(std::move(hooks)) {}

TrackedFiles::~TrackedFiles() {
  for (std::FILE* stream : evicted_) std::fclose(stream);
}

std::int64_t TrackedFiles::budget(std::string_view path, std::string_view mode) {
  const std::string_view name = filename(path);
  if (startswith(name, "to") || startswith(name, "talk")) return kNodeFileMs;
  for (const FileBudget& entry : kBudgets)
    if (platform::equalnocase(name, entry.name))
      return writemode(mode) ? entry.writems : entry.readms;
  return 0;
}

std::FILE* TrackedFiles::trackedopen(std::string_view path, std::string_view mode) {
  const platform::ShareMode share =
      writemode(mode) ? platform::ShareMode::DenyAll : platform::ShareMode::DenyWrite;
  std::int64_t allowed = budget(path, mode);
  if (hooks_.systemnew && hooks_.systemnew()) allowed /= 10;

  const std::int64_t start = clock_.millis();
  bool waited = false;
  platform::OpenResult opened = platform::sharedopen(path, mode, share);
  // Only a file another node holds is worth waiting for; a missing one stays missing.
  while (opened.error == platform::OpenError::SharingViolation) {
    if (!waited && hooks_.shownotice) hooks_.shownotice(notice(path, '<', '>'));
    waited = true;
    if (clock_.millis() - start >= allowed || (hooks_.breakflag && hooks_.breakflag())) break;
    clock_.sleep(kRetryMs);
    opened = platform::sharedopen(path, mode, share);
  }
  if (waited && hooks_.shownotice)
    hooks_.shownotice(opened.stream ? std::string() : notice(path, kMarkOpen, kMarkClose));
  if (opened.stream) record(opened.stream);
  return opened.stream;
}

void TrackedFiles::record(std::FILE* stream) {
  // The stream may reuse the address of one closed earlier.
  closed_.erase(stream);
  if (open_.size() >= kMaxRecorded) {
    // The oldest stream is closed for its user. Its FILE stays allocated (but
    // reaches no file) so that a later use or close of it stays harmless.
    std::FILE* oldest = open_.front();
    open_.erase(open_.begin());
    platform::invalidatestream(oldest);
    evicted_.push_back(oldest);
    leak_ = true;
  }
  open_.push_back(stream);
}

void TrackedFiles::reportunrecorded() {
  if (!hooks_.report) return;
  hooks_.report("ERROR: Invalid file handle being closed\n");
  if (leak_) hooks_.report("ERROR: Possible file handle leak\n");
}

int TrackedFiles::trackedclose(std::FILE* stream) {
  if (!stream) return -1;
  auto recorded = std::find(open_.begin(), open_.end(), stream);
  if (recorded != open_.end()) {
    open_.erase(recorded);
    closed_.insert(stream);
    return std::fclose(stream);
  }
  reportunrecorded();
  // A stream this table already closed is freed memory: report it, never close it twice.
  if (closed_.contains(stream)) return -1;
  auto evicted = std::find(evicted_.begin(), evicted_.end(), stream);
  if (evicted != evicted_.end()) evicted_.erase(evicted);
  closed_.insert(stream);
  return std::fclose(stream);
}

int TrackedFiles::fileexists(std::string_view path) {
  platform::OpenResult opened = platform::sharedopen(path, "r", platform::ShareMode::DenyWrite);
  if (!opened.stream) return -1;
  std::fclose(opened.stream);
  return 0;
}

bool TrackedFiles::closeall() {
  for (std::FILE* stream : evicted_) {
    closed_.insert(stream);
    std::fclose(stream);  // its data went nowhere already; the outcome tells nothing new
  }
  evicted_.clear();
  while (!open_.empty()) {
    std::FILE* stream = open_.front();
    open_.erase(open_.begin());
    closed_.insert(stream);
    if (std::fclose(stream) != 0) return false;
  }
  return true;
}

bool TrackedFiles::isopen(std::FILE* stream) const {
  return stream && std::find(open_.begin(), open_.end(), stream) != open_.end();
}

}  // namespace line
