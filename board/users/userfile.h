// USERLOG.DAT: record n of 2048 bytes at n * 2048, record 0 a header. Every
// routine opens the file, does its work and closes it again; nothing is held
// across a conversation with the caller.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "board/systemfiles/recordnumbers.h"
#include "board/users/userrecord.h"
#include "line/trackedfiles.h"

namespace board {

// The file limit: record numbers are 16-bit.
inline constexpr int kMaxUsers = 32767;

// What the user routines need of the board.
struct UserStore {
  line::TrackedFiles& files;
  std::string sysdir;
  std::function<int()> nextuser;             // SysInfo nextuser as last read
  std::function<void()> rereadsysinfo;       // other nodes may have added users
  std::function<std::int32_t()> callnumber;  // SysInfo callnumber; 0 on a new installation
  UserNumber& currentuser;                   // kNoUser = nobody (nothing is saved)
  UserRecord& current;                       // the caller's record
};

std::string userlogpath(std::string_view sysdir);

// Highest user number plus one that a scan visits (nextuser within the file limit).
UserNumber scanend(const UserStore& store);

// Writes the current record to its slot when the current user number is
// positive, creating the file with its header when it is missing. False when
// nothing was written.
bool savecurrent(UserStore& store);

// The file for reading; on a new installation a missing file is first made
// with only its header. Null when it cannot be opened.
line::TrackedStream openforreading(UserStore& store);
line::TrackedStream openforupdate(UserStore& store);

// Record n into user; false, and user unchanged, when the file does not hold it whole.
bool readrecord(std::FILE* file, UserNumber n, UserRecord& user);
// Only the name area of record n (for quick scans by name).
bool readname(std::FILE* file, UserNumber n, UserRecord& user);
bool writerecord(std::FILE* file, UserNumber n, const UserRecord& user);

// Record n into user (kNoUser clears it). False, and user unchanged, when the
// file cannot be read or does not hold the record.
bool loaduser(UserStore& store, UserNumber n, UserRecord& user);

}  // namespace board
