/*
 * Moves the board's shared records between memory and their files in the system directory. Each
 * reader opens one file, loads it into sysinfo or board and hands back the open stream; the
 * matching writer takes that stream and rewrites the file from the records. The update methods
 * chain the two, so a change is applied to values just read. The BBSINFO counters are merged
 * instead of overwritten: snapshot_ holds what this node last read or saved, and the difference
 * from it is added to the disk values. sysinfo has to be read before the poll file, whose creation
 * depends on the call number.
 */
#include "board/systemfiles/systemfiles.h"

#include "board/messages/adlinesfile.h"
#include "board/messages/roomsfile.h"
#include "board/systemfiles/bbsinfofile.h"
#include "board/systemfiles/streamcontent.h"
#include "board/systemfiles/sysinfofile.h"
#include "platform/dosfile.h"
#include "platform/dosstream.h"

namespace board {

namespace {

// A view of the poll area's raw bytes, not a copy, so it holds only as long as board does.
std::string_view pollbytes(const BoardData& board) {
  return {reinterpret_cast<const char*>(board.poll.data()), board.poll.size()};
}

// Counters wrap as 32-bit values do on disk instead of overflowing.
std::int32_t wrapped(std::int64_t value) {
  // The cast through uint32 keeps the low 32 bits: 2147483647 + 1 = 2147483648 comes out as
  // -2147483648.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

void addto(std::int32_t& counter, std::int64_t amount) {
  // wrapped takes 64 bits, so the sum is formed at full width before it is cut down.
  counter = wrapped(counter + amount);
}

}  // namespace

SystemFiles::SystemFiles(line::TrackedFiles& files, const Config& config, SystemFileHooks hooks)
    : files_(files), config_(config), hooks_(std::move(hooks)) {
  board.gameprices.fill(kDefaultGamePrice);
}

std::string SystemFiles::syspath(std::string_view name) const {
  return config_.sysdir + "\\" + std::string(name);
}

std::string SystemFiles::msgpath(std::string_view name) const {
  return config_.msgdir + "\\" + std::string(name);
}

line::TrackedStream SystemFiles::open(const std::string& path, FileMode mode) {
  // Both modes are binary, so CR LF and the 0x1A end byte reach the decoders untouched. "r+b" does
  // not create a missing file, so an update of one yields no stream.
  return files_.trackedopen(path, mode == FileMode::Update ? "r+b" : "rb");
}

void SystemFiles::rewrite(line::TrackedStream stream, std::string_view content) {
  rewritewhole(stream, content);
}

void SystemFiles::screenline(std::string_view text) {
  if (hooks_.screen) hooks_.screen(std::string(text) + "\n");
}

void SystemFiles::localline(std::string_view text) {
  if (hooks_.local) hooks_.local(std::string(text) + "\n");
}

line::TrackedStream SystemFiles::readsysinfo(FileMode mode) {
  line::TrackedStream stream = open(syspath("SYSINFO.TXT"), mode);
  if (stream) {
    const std::string content = platform::readwhole(stream);
    decodesysinfo(content, sysinfo);
    // Judged from the same bytes as the decode and replaced at each successful open; loadatstartup
    // reports it.
    sysinfodamage_ = sysinfodamage(content);
  }
  return stream;
}

void SystemFiles::writesysinfo(line::TrackedStream stream) {
  if (stream) rewrite(std::move(stream), encodesysinfo(sysinfo));
}

line::TrackedStream SystemFiles::readbbsinfo(FileMode mode) {
  line::TrackedStream stream = open(syspath("BBSINFO.TXT"), mode);
  if (stream) decodebbsinfo(platform::readwhole(stream), board.counters, board.gameprices);
  return stream;
}

void SystemFiles::writebbsinfo(line::TrackedStream stream) {
  if (stream) rewrite(std::move(stream), encodebbsinfo(board.counters, board.gameprices));
}

line::TrackedStream SystemFiles::readrooms(FileMode mode) {
  // What callers see as the first room when the table cannot be read.
  board.rooms[1].name = "Error reading ROOMS.TXT";
  line::TrackedStream stream = open(syspath("ROOMS.TXT"), mode);
  if (stream)
    decoderooms(platform::readwhole(stream), board.rooms,
                [this](std::string_view text) { localline(text); });
  return stream;
}

void SystemFiles::writerooms(line::TrackedStream stream) {
  if (stream) rewrite(std::move(stream), encoderooms(board.rooms));
}

line::TrackedStream SystemFiles::readborders(FileMode mode) {
  line::TrackedStream stream = open(syspath("BORDERS.TXT"), mode);
  if (stream) decodeborders(platform::readwhole(stream), board.borders);
  return stream;
}

void SystemFiles::writeborders(line::TrackedStream stream) {
  if (stream) rewrite(std::move(stream), encodeborders(board.borders));
}

line::TrackedStream SystemFiles::readsubads(FileMode mode) {
  line::TrackedStream stream = open(syspath("SUBADS.TXT"), mode);
  if (stream) decodesubads(platform::readwhole(stream), board.subads);
  return stream;
}

void SystemFiles::writesubads(line::TrackedStream stream) {
  if (stream) rewrite(std::move(stream), encodesubads(board.subads));
}

line::TrackedStream SystemFiles::readpoll(FileMode mode) {
  const std::string path = syspath("POLL.DAT");
  // A call number of 0 marks a board that has taken no calls yet; its poll file is created from
  // the area in memory so that the open below finds one.
  if (sysinfo.callnumber == 0 && !platform::fileexists(path))
    writenewfile(files_, syspath("poll.dat"), pollbytes(board), Existing::Keep);
  line::TrackedStream stream = open(path, mode);
  if (!stream) return {};
  std::rewind(stream);
  // The count is not checked: a file shorter than the area leaves the remaining bytes of
  // board.poll as they were.
  std::fread(board.poll.data(), 1, board.poll.size(), stream);
  // A short read sets the end-of-file flag; it is cleared because the stream may go on to
  // writepoll.
  std::clearerr(stream);
  return stream;
}

void SystemFiles::writepoll(line::TrackedStream stream) {
  if (stream) {
    rewrite(std::move(stream), pollbytes(board));
  } else if (sysinfo.callnumber == 0) {
    // The same first-call rule as in readpoll. On a board that has taken calls, a missing stream
    // means nothing is written.
    writenewfile(files_, syspath("poll.dat"), pollbytes(board), Existing::Keep);
  }
}

void SystemFiles::savebbsinfo() {
  updatebbsinfo({});
}

// Works out this node's increments, rereads the file, adds them to what other nodes have stored
// and writes the sum. With a snapshot of 100, 103 in memory and 110 on disk, the increment is 3
// and 113 is written. An empty change is allowed and gives the plain save.
bool SystemFiles::updatebbsinfo(const std::function<void(BoardData&)>& change) {
  auto difference = [](std::int32_t now, std::int32_t before) {
    // Wrapping makes the difference right across the 32-bit edge: from 2147483647 to -2147483648
    // it is 1.
    return wrapped(std::int64_t{now} - before);
  };
  // The increments must be taken before readbbsinfo, which loads the disk values over
  // board.counters.
  BbsCounters increment;
  increment.commandnumber = difference(board.counters.commandnumber, snapshot_.commandnumber);
  increment.jackpot = difference(board.counters.jackpot, snapshot_.jackpot);
  for (int game = 0; game < kGames; ++game) {
    increment.gamecredits[game] =
        difference(board.counters.gamecredits[game], snapshot_.gamecredits[game]);
    increment.gameusers[game] =
        difference(board.counters.gameusers[game], snapshot_.gameusers[game]);
  }
  line::TrackedStream stream = readbbsinfo(FileMode::Update);
  // NOTE: a file that cannot be opened now keeps the old snapshot, so this
  // node's increments are still added by the next save instead of being lost.
  if (!stream) return false;
  BbsCounters& counters = board.counters;
  addto(counters.commandnumber, increment.commandnumber);
  addto(counters.jackpot, increment.jackpot);
  for (int game = 0; game < kGames; ++game) {
    addto(counters.gamecredits[game], increment.gamecredits[game]);
    addto(counters.gameusers[game], increment.gameusers[game]);
  }
  // Runs after the merge, so it sees the current totals, and before the write, so its edits go out
  // under the same open.
  if (change) change(board);
  writebbsinfo(std::move(stream));
  // From here the saved values count as the base; without this the next save would add the same
  // increments again.
  takesnapshot();
  return true;
}

bool SystemFiles::updatesysinfo(const std::function<void(SysInfo&)>& change) {
  line::TrackedStream stream = readsysinfo(FileMode::Update);
  if (!stream) return false;
  // Called without a test for an empty function, unlike in updatebbsinfo, so a callable change is
  // required.
  change(sysinfo);
  writesysinfo(std::move(stream));
  return true;
}

std::optional<std::int32_t> SystemFiles::addcallnumber(std::int32_t count) {
  if (!updatesysinfo([count](SysInfo& info) { addto(info.callnumber, count); }))
    return std::nullopt;
  return sysinfo.callnumber;
}

std::optional<std::int32_t> SystemFiles::takenextuser(std::int32_t maxusers) {
  std::int32_t number = 0;
  bool done = updatesysinfo([&](SysInfo& info) {
    // With nextuser 7 and maxusers 500 the caller gets 7 and 8 is stored. Once nextuser reaches
    // maxusers it stays put and number remains 0.
    if (info.nextuser < maxusers) number = info.nextuser++;
    // Counted even when no number was left, since the caller then reuses an account for the new
    // user.
    addto(info.newusers, 1);
  });
  if (!done) return std::nullopt;
  return number;
}

}  // namespace board
