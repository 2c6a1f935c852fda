/*
 * Builds a new board's starting data in memory, turns it into file contents with the board's own
 * encoders and writes the files in order. One BoardData object feeds several of them, so its
 * prices, counters and names must be set before the list of files is made. Writing uses
 * Existing::Keep and ends at the first failure, leaving the files already written in place.
 */
#include "tools/qarsetup/firstfiles.h"

#include <iostream>
#include <memory>

#include "board/messages/adlinesfile.h"
#include "board/messages/messagelistfile.h"
#include "board/messages/roomsfile.h"
#include "board/systemfiles/bbsinfofile.h"
#include "board/systemfiles/streamcontent.h"
#include "board/systemfiles/sysinfofile.h"
#include "tools/qarsetup/userlogheader.h"

namespace qarsetup {

namespace {

constexpr int kCallerLines = 15;
// An inclusive index: the loop below fills pots 0 to 9, ten in all.
constexpr int kLastCasinoGame = 9;
// Under the one-twentieth limit described below, a pot of 20000 takes bets up to 1000.
constexpr std::int32_t kFirstPot = 20000;
constexpr std::int32_t kFirstJackpot = 1000;
constexpr int kOpenSubBoardRoom = 100;
constexpr std::int16_t kSysopLevel = 8;

board::RoomTable firstrooms() {
  board::RoomTable rooms;
  // Every slot is filled first and the named rooms are laid over them; in the other order they
  // would be wiped.
  for (auto& room : rooms) room = board::Room{"Unused", board::kUnusedRoomLevel, 0, ""};
  rooms[1] = board::Room{"Lobby", 0, 0, ""};
  rooms[2] = board::Room{"General", 0, 0, ""};
  rooms[3] = board::Room{"Sysop", kSysopLevel, 0, ""};
  rooms[kOpenSubBoardRoom] = board::Room{"Open Sub-board", 0, 0, ""};
  return rooms;
}

board::SysInfo firstcounters() {
  board::SysInfo info;
  // Users count from 1; record 0 of USERLOG.DAT is the header.
  info.nextuser = 1;
  info.callnumber = 0;
  // Negative: no board news or auto-message was ever posted.
  info.boardnewscallnumber = -1;
  info.automsgcallnumber = -1;
  return info;
}

// The view borrows the vector's bytes. Its use below copies them into a std::string in the same
// expression, before the temporary vector is gone.
std::string_view asview(const std::vector<std::uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

bool writefirstfiles(line::TrackedFiles& files, const board::Config& config) {
  auto data = std::make_unique<board::BoardData>();
  data->gameprices.fill(board::kDefaultGamePrice);
  // Every game plays against its pot and refuses bets above a twentieth of
  // it, so a fresh board's pots must cover a new caller's smallest bets.
  for (int game = 0; game <= kLastCasinoGame; ++game)
    data->counters.gamecredits[static_cast<std::size_t>(game)] = kFirstPot;
  data->counters.jackpot = kFirstJackpot;
  data->subads[0] = "Open Sub-board";  // sub-board 1, rooms from 100
  const auto header = userlogheader();
  std::string callers;
  // 15 empty lines of two bytes each make a 30-byte list.
  for (int i = 0; i < kCallerLines; ++i) callers += "\r\n";

  const std::string sys = config.sysdir + "\\";
  struct NewFile {
    std::string path;
    std::string content;
  };
  // All contents are encoded here, before the first write. Binary ones are built with an explicit
  // length because they can hold null bytes, which would cut a C string short.
  const NewFile made[] = {
      {sys + "SYSINFO.TXT", board::encodesysinfo(firstcounters())},
      {sys + "BBSINFO.TXT", board::encodebbsinfo(data->counters, data->gameprices)},
      {sys + "ROOMS.TXT", board::encoderooms(firstrooms())},
      {sys + "BORDERS.TXT", board::encodeborders(data->borders)},
      {sys + "SUBADS.TXT", board::encodesubads(data->subads)},
      {sys + "POLL.DAT", std::string(board::kPollBytes, '\0')},
      {config.msgdir + "\\MSGLIST.DAT",
       std::string(asview(board::encodemessagelist(data->messages)))},
      {sys + "USERLOG.DAT",
       std::string(reinterpret_cast<const char*>(header.data()), header.size())},
      {sys + "callers.txt", callers},
  };
  for (const auto& file : made) {
    if (!board::writenewfile(files, file.path, file.content, board::Existing::Keep)) {
      std::cerr << "qarsetup: cannot write " << file.path << "\n";
      return false;
    }
  }
  return true;
}

}  // namespace qarsetup
