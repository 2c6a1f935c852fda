// The records every node shares: the system counters of SYSINFO.TXT and the
// message-base block (BBSINFO counters, rooms, borders, sub-board ads, the
// poll area and the message list).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "board/systemfiles/recordnumbers.h"

namespace board {

// Sizes of the two blocks as the board allocates them at start-up.
inline constexpr std::size_t kBoardDataBytes = 46554;
inline constexpr std::size_t kSysInfoBytes = 106;

inline constexpr int kGames = 20;
inline constexpr std::int32_t kDefaultGamePrice = 20000;
inline constexpr int kRooms = 200;  // 0 to 199; room 0 is not a room
inline constexpr int kLastRoom = 199;
inline constexpr std::size_t kRoomNameMax = 31;
inline constexpr std::size_t kAccessOptionsMax = 9;
inline constexpr std::int16_t kUnusedRoomLevel = 99;
inline constexpr std::int16_t kEndOfRoomsLevel = -1;
inline constexpr int kBorderSlots = 10;
inline constexpr int kSubAdLines = 10;
inline constexpr std::size_t kAdLineMax = 81;
inline constexpr std::size_t kPollBytes = 10000;
inline constexpr int kMessageSlots = 4096;
inline constexpr std::int32_t kSlotMask = 4095;
inline constexpr int kHighestMessageRoom = 200;

// Authors that are no user number.
inline constexpr std::int16_t kAnonymousAuthor = -2;
inline constexpr std::int16_t kUnknownAuthor = -3;

struct SysInfo {
  std::int32_t callnumber = 0;             // calls so far
  std::int32_t nextuser = 0;               // number of the next new user; 0 is not valid
  std::int32_t boardnewscallnumber = 0;    // callnumber when the board news was last posted
  std::int32_t automsgcallnumber = 0;      // callnumber when the auto-message was last posted
  std::int16_t midnighteventday = 0;       // day the midnight event last ran
  std::int32_t newusers = 0;               // accounts created
  std::array<std::int32_t, 4> reserved{};  // written back as read
  std::int32_t posts = 0;                  // public messages stored in this run; never saved
  std::int32_t charsposted = 0;            // their characters; never saved
  std::int32_t reservedlast = 0;           // written back as read
  std::int32_t maxusers = 0;               // from BBS.INI
};

struct Room {
  std::string name;           // at most 31 characters
  std::int16_t level = 0;     // lowest user level that may enter; 99 unused; -1 end of table
  std::int16_t subop = 0;     // user number of the room's operator; 0 = none
  std::string accessoptions;  // option letters, at most 9; empty = no restriction
};

struct Border {
  std::string text;       // at most 81 characters
  std::string signature;  // at most 81 characters
};

struct MessageEntry {
  std::int16_t author = 0;  // user number, kAnonymousAuthor or kUnknownAuthor
  MessageNumber number;     // within its room, never negative
  RoomNumber room;          // at most 200; 0 once removed from the list
  std::int8_t blocks = 0;   // space of the message file; 0 marks a deleted message

  bool operator==(const MessageEntry&) const = default;
};

// A circular queue: the oldest message at msgstackbottom, the next one goes
// to msgstacktop, empty when both are equal. Positions stay within 0..4095.
struct MessageList {
  std::int32_t msgstackbottom = 0;
  std::int32_t msgstacktop = 0;
  std::int32_t msgblocksused = 0;  // blocks of all entries
  std::array<MessageEntry, kMessageSlots> slots{};

  std::int32_t count() const { return (msgstacktop - msgstackbottom) & kSlotMask; }
};

// The counters of BBSINFO.TXT, indexed by casino game number.
struct BbsCounters {
  std::int32_t commandnumber = 0;
  std::int32_t jackpot = 0;
  std::array<std::int32_t, kGames> gamecredits{};
  std::array<std::int32_t, kGames> gameusers{};
};

struct BoardData {
  BbsCounters counters;
  std::array<std::int32_t, kGames> gameprices{};
  std::array<Room, kRooms> rooms{};
  std::array<Border, kBorderSlots> borders{};
  std::array<std::string, kSubAdLines> subads{};
  std::array<std::uint8_t, kPollBytes> poll{};
  MessageList messages;
};

}  // namespace board
