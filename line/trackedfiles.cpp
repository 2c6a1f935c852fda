/*
 * Opens files shared between nodes, retrying a held one within a time budget chosen by name and
 * mode, and keeps a table of the streams handed out. The table holds plain pointers; each State is
 * owned by its TrackedStream handle, whose close comes back here to be taken off the list. When
 * the table lets go first, in closeall or the destructor, it clears the state's files pointer so
 * that the handle no longer calls in. At most kMaxRecorded streams stay usable; a further open
 * evicts the oldest, which remains listed until closed.
 */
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
  // The "+" makes "r+" count as writing, which picks the write budget and DenyAll.
  return mode.find_first_of("wWaA+") != std::string_view::npos;
}

std::string_view filename(std::string_view path) {
  const std::size_t cut = path.find_last_of(":/\\");
  return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

std::string notice(std::string_view path, char open, char close) {
  std::string text(1, open);
  // A path of 100 characters loses its first 30 and keeps the end, where the file name is; with
  // dots and marks the text is then 75 long.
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
  for (State* state : streams_) state->files = nullptr;
}

// The node-file prefixes are tried before the table. LOG.TXT opened with "a" gives 3000, with "r"
// 1000; a name that matches nothing gives 0, which means a single try.
std::int64_t TrackedFiles::budget(std::string_view path, std::string_view mode) {
  const std::string_view name = filename(path);
  if (startswith(name, "to") || startswith(name, "talk")) return kNodeFileMs;
  for (const FileBudget& entry : kBudgets)
    if (platform::equalnocase(name, entry.name))
      return writemode(mode) ? entry.writems : entry.readms;
  return 0;
}

TrackedStream TrackedFiles::trackedopen(std::string_view path, std::string_view mode) {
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
    // Tested before the sleep, so a budget of 0 gives up after the first attempt. A budget of 100
    // cut to 10 still leaves room for one retry.
    if (clock_.millis() - start >= allowed || (hooks_.breakflag && hooks_.breakflag())) break;
    clock_.sleep(kRetryMs);
    opened = platform::sharedopen(path, mode, share);
  }
  // Only an open that had to wait has a notice to replace: it is blanked on success and redrawn
  // with the other marks on failure.
  if (waited && hooks_.shownotice)
    hooks_.shownotice(opened.stream ? std::string() : notice(path, kMarkOpen, kMarkClose));
  if (!opened.stream) return {};
  return record(std::move(opened.stream));
}

TrackedStream TrackedFiles::record(platform::UniqueFile stream) {
  const auto recorded = [](const State* state) { return !state->evicted; };
  // Evicted entries remain in the list, so they are left out of the count; the list itself can
  // grow past kMaxRecorded.
  if (static_cast<std::size_t>(std::count_if(streams_.begin(), streams_.end(), recorded)) >=
      kMaxRecorded) {
    // The oldest stream is closed for its user. Its FILE stays allocated (but
    // reaches no file) so that a later use or close of it stays harmless.
    State* oldest = *std::find_if(streams_.begin(), streams_.end(), recorded);
    platform::invalidatestream(oldest->stream.get());
    oldest->evicted = true;
    leak_ = true;
  }
  auto state = std::make_unique<State>(State{this, std::move(stream), false});
  streams_.push_back(state.get());
  return TrackedStream(std::move(state));
}

void TrackedFiles::forget(const State& state) {
  // The state must be listed, since erasing at end() is undefined. That holds as long as its files
  // pointer is set.
  streams_.erase(std::find(streams_.begin(), streams_.end(), &state));
}

void TrackedFiles::reportunrecorded() {
  if (!hooks_.report) return;
  hooks_.report("ERROR: Invalid file handle being closed\n");
  if (leak_) hooks_.report("ERROR: Possible file handle leak\n");
}

bool TrackedFiles::close(State& state) {
  // Taken off the list before the handle frees the State, and whether or not the stream's close
  // succeeds.
  forget(state);
  if (state.evicted) reportunrecorded();
  return state.stream.close();
}

int TrackedFiles::fileexists(std::string_view path) {
  // One try without waiting, so a file that another node holds against reading also gives -1.
  platform::OpenResult opened = platform::sharedopen(path, "r", platform::ShareMode::DenyWrite);
  return opened.stream ? 0 : -1;
}

std::vector<std::FILE*> TrackedFiles::open() const {
  std::vector<std::FILE*> recorded;
  for (const State* state : streams_)
    if (!state->evicted) recorded.push_back(state->stream.get());
  return recorded;
}

bool TrackedFiles::closeall() {
  // An evicted stream's data went nowhere already; its outcome tells nothing new.
  for (auto at = streams_.begin(); at != streams_.end();) {
    if (!(*at)->evicted) {
      ++at;
      continue;
    }
    (*at)->stream.reset();
    (*at)->files = nullptr;
    at = streams_.erase(at);
  }
  while (!streams_.empty()) {
    State* state = streams_.front();
    streams_.erase(streams_.begin());
    state->files = nullptr;
    // This stream is already off the list; after a failure the later ones stay listed, their
    // handles still tied to the table.
    if (!state->stream.close()) return false;
  }
  return true;
}

}  // namespace line
