// One user's record of USERLOG.DAT: 2048 bytes, little-endian, fields at fixed
// offsets. In memory it is a plain struct with bounded texts; encoderecord and
// decoderecord turn it into the stored bytes and back, field by field.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "board/systemfiles/recordnumbers.h"

namespace board {

inline constexpr std::size_t kUserRecordBytes = 2048;
inline constexpr int kRoomSlots = 222;  // last-read numbers, one per room
inline constexpr int kSubBoards = 10;
inline constexpr int kInfoFields = 9;
inline constexpr std::int16_t kDeletedLevel = -1;  // the level of a deleted user
inline constexpr std::int16_t kSysopLevel = 9;     // this level and above is a sysop

// Offsets of the stored fields.
namespace userfield {
inline constexpr std::size_t format = 0, calls = 4, lastcallnumber = 8, charsposted = 12,
                             credits = 16, delayedcredits1 = 20, delayedcredits2 = 24,
                             minutesused = 28, mailpointer = 58, emulation = 60, flags = 64,
                             rows = 66, level = 68, sublevel = 70, posts = 90, newscanmark = 92,
                             newscanmark2 = 94, callstoday = 96, stopaftermessage = 100,
                             readoneold = 102, name = 104, password = 146, lastcalldate = 162,
                             userinfo1 = 194, accessflags = 354, userinfo6 = 386, lastread = 514,
                             title = 958, surname = 990, unused = 1022;
// Our own: the caller's character set, in the unused bytes after minutesused.
inline constexpr std::size_t charset = 32;
// The sizes of the text fields, their NUL included.
inline constexpr std::size_t emulationsize = 4, namesize = 42, passwordsize = 16, datesize = 32,
                             infosize = 32, flagssize = 32, titlesize = 32, surnamesize = 32;
// The password hash lives in the unused tail of the record (see userpassword.h).
inline constexpr std::size_t passwordhash = 1022, passwordhashsize = 256;
}  // namespace userfield

// The caller's character set, one byte of the unused area after minutesused
// (zero in every older record: the board decides as for a new caller).
enum class CharsetChoice : std::uint8_t {
  Automatic = 0,  // the terminal type where it tells, else asked once at logon
  Cp437 = 1,
  Utf8 = 2,
};

// Bits of the flags word.
inline constexpr std::uint16_t kFlagLetterBombKit = 0x0001;  // never cleared
inline constexpr std::uint16_t kFlagFullScreenEditor = 0x0002;
inline constexpr std::uint16_t kFlagAnsi = 0x0100;

struct UserRecord {
  std::int16_t format = 0;          // 3 once name and password were entered
  std::int32_t calls = 0;           // -1 (in memory only) for an account made in this call
  std::int32_t lastcallnumber = 0;  // the system call number at the last call
  std::int32_t charsposted = 0;     // linesposted = charsposted / 80
  std::int32_t credits = 0;
  std::int32_t delayedcredits1 = 0;
  std::int32_t delayedcredits2 = 0;  // posting and upload rewards land here
  std::int32_t minutesused = 0;      // earlier today, before this call; negative = in hand
  CharsetChoice charset = CharsetChoice::Automatic;
  std::int16_t mailpointer = 0;  // first unread letter, from 1
  std::string emulation;         // at most 3 characters
  std::uint16_t flags = 0;       // kFlagLetterBombKit, kFlagFullScreenEditor, kFlagAnsi
  std::int16_t rows = 0;         // screen rows, 0 = never pause
  std::int16_t level = 0;        // access level; kDeletedLevel; 9 and up sysop
  std::array<std::int16_t, kSubBoards> sublevel{};
  std::int16_t posts = 0;
  std::int16_t newscanmark = 0;
  std::int16_t newscanmark2 = 0;
  std::int16_t callstoday = 0;
  std::int16_t stopaftermessage = 0;
  std::int16_t readoneold = 0;
  std::string name;          // at most 41 characters
  std::string password;      // clear text of an older record (at most 15); empty once hashed
  std::string lastcalldate;  // at most 31
  std::array<std::string, kInfoFields> userinfo;  // each at most 31
  std::string accessflags;  // at most 30 letters; a removed letter leaves a space
  std::array<MessageNumber, kRoomSlots> lastread{};
  std::string title;         // at most 31
  std::string surname;       // at most 31
  std::string passwordhash;  // crypt() text; empty in an older record that holds a clear password
  // The stored bytes as read. Encoding writes the known fields over their own
  // ranges, so the bytes no field covers (and those after a text's NUL) stay.
  std::array<std::uint8_t, kUserRecordBytes> raw{};
};

// The 2048 stored bytes of a record; texts are cut to their fields.
std::array<std::uint8_t, kUserRecordBytes> encoderecord(const UserRecord& user);
// A record from its stored bytes; texts end at their NUL or their field's end.
UserRecord decoderecord(std::span<const std::uint8_t> bytes);

// Record 0 of USERLOG.DAT.
std::array<std::uint8_t, kUserRecordBytes> headerrecord();

}  // namespace board
