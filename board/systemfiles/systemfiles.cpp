#include "board/systemfiles/systemfiles.h"

#include "board/messages/adlinesfile.h"
#include "board/messages/roomsfile.h"
#include "board/systemfiles/bbsinfofile.h"
#include "board/systemfiles/streamcontent.h"
#include "board/systemfiles/sysinfofile.h"
#include "platform/dosfile.h"

namespace board {

namespace {

std::string_view pollbytes(const BoardData& board) {
  return {reinterpret_cast<const char*>(board.poll.data()), board.poll.size()};
}

// Counters wrap as 32-bit values do on disk instead of overflowing.
std::int32_t wrapped(std::int64_t value) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

void addto(std::int32_t& counter, std::int64_t amount) {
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

std::FILE* SystemFiles::open(const std::string& path, FileMode mode) {
  return files_.trackedopen(path, mode == FileMode::Update ? "r+b" : "rb");
}

void SystemFiles::rewrite(std::FILE* stream, std::string_view content) {
  rewritewhole(stream, content);
  files_.trackedclose(stream);
}

void SystemFiles::screenline(std::string_view text) {
  if (hooks_.screen) hooks_.screen(std::string(text) + "\n");
}

void SystemFiles::localline(std::string_view text) {
  if (hooks_.local) hooks_.local(std::string(text) + "\n");
}

std::FILE* SystemFiles::readsysinfo(FileMode mode) {
  std::FILE* stream = open(syspath("SYSINFO.TXT"), mode);
  if (stream) {
    const std::string content = readwhole(stream);
    decodesysinfo(content, sysinfo);
    sysinfodamage_ = sysinfodamage(content);
  }
  return stream;
}

void SystemFiles::writesysinfo(std::FILE* stream) {
  if (stream) rewrite(stream, encodesysinfo(sysinfo));
}

std::FILE* SystemFiles::readbbsinfo(FileMode mode) {
  std::FILE* stream = open(syspath("BBSINFO.TXT"), mode);
  if (stream) decodebbsinfo(readwhole(stream), board.counters, board.gameprices);
  return stream;
}

void SystemFiles::writebbsinfo(std::FILE* stream) {
  if (stream) rewrite(stream, encodebbsinfo(board.counters, board.gameprices));
}

std::FILE* SystemFiles::readrooms(FileMode mode) {
  // What callers see as the first room when the table cannot be read.
  board.rooms[1].name = "Error reading ROOMS.TXT";
  std::FILE* stream = open(syspath("ROOMS.TXT"), mode);
  if (stream)
    decoderooms(readwhole(stream), board.rooms, [this](std::string_view text) { localline(text); });
  return stream;
}

void SystemFiles::writerooms(std::FILE* stream) {
  if (stream) rewrite(stream, encoderooms(board.rooms));
}

std::FILE* SystemFiles::readborders(FileMode mode) {
  std::FILE* stream = open(syspath("BORDERS.TXT"), mode);
  if (stream) decodeborders(readwhole(stream), board.borders);
  return stream;
}

void SystemFiles::writeborders(std::FILE* stream) {
  if (stream) rewrite(stream, encodeborders(board.borders));
}

std::FILE* SystemFiles::readsubads(FileMode mode) {
  std::FILE* stream = open(syspath("SUBADS.TXT"), mode);
  if (stream) decodesubads(readwhole(stream), board.subads);
  return stream;
}

void SystemFiles::writesubads(std::FILE* stream) {
  if (stream) rewrite(stream, encodesubads(board.subads));
}

std::FILE* SystemFiles::readpoll(FileMode mode) {
  const std::string path = syspath("POLL.DAT");
  if (sysinfo.callnumber == 0 && !platform::fileexists(path))
    writenewfile(files_, syspath("poll.dat"), pollbytes(board), Existing::Keep);
  std::FILE* stream = open(path, mode);
  if (!stream) return nullptr;
  std::rewind(stream);
  std::fread(board.poll.data(), 1, board.poll.size(), stream);
  std::clearerr(stream);
  return stream;
}

void SystemFiles::writepoll(std::FILE* stream) {
  if (stream) {
    rewrite(stream, pollbytes(board));
  } else if (sysinfo.callnumber == 0) {
    writenewfile(files_, syspath("poll.dat"), pollbytes(board), Existing::Keep);
  }
}

void SystemFiles::savebbsinfo() {
  updatebbsinfo({});
}

bool SystemFiles::updatebbsinfo(const std::function<void(BoardData&)>& change) {
  auto difference = [](std::int32_t now, std::int32_t before) {
    return wrapped(std::int64_t{now} - before);
  };
  BbsCounters increment;
  increment.commandnumber = difference(board.counters.commandnumber, snapshot_.commandnumber);
  increment.jackpot = difference(board.counters.jackpot, snapshot_.jackpot);
  for (int game = 0; game < kGames; ++game) {
    increment.gamecredits[game] =
        difference(board.counters.gamecredits[game], snapshot_.gamecredits[game]);
    increment.gameusers[game] =
        difference(board.counters.gameusers[game], snapshot_.gameusers[game]);
  }
  std::FILE* stream = readbbsinfo(FileMode::Update);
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
  if (change) change(board);
  writebbsinfo(stream);
  takesnapshot();
  return true;
}

bool SystemFiles::updatesysinfo(const std::function<void(SysInfo&)>& change) {
  std::FILE* stream = readsysinfo(FileMode::Update);
  if (!stream) return false;
  change(sysinfo);
  writesysinfo(stream);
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
    if (info.nextuser < maxusers) number = info.nextuser++;
    addto(info.newusers, 1);
  });
  if (!done) return std::nullopt;
  return number;
}

}  // namespace board
