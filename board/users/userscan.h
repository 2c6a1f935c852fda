// Reads the records of USERLOG.DAT in order, many at a time: a scan over all
// users then costs a few large reads instead of a seek and a read per user.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <vector>

#include "board/systemfiles/recordnumbers.h"
#include "board/users/userrecord.h"

namespace board {

class UserScan {
 public:
  // Records first .. end - 1 of file.
  UserScan(std::FILE* file, UserNumber first, UserNumber end);

  struct Stored {
    UserNumber number;
    std::span<const std::uint8_t> bytes;  // kUserRecordBytes, valid until the next call
  };
  // The next whole record, or none at the end of the range or of the file.
  std::optional<Stored> next();

 private:
  bool refill();

  std::FILE* file_;
  UserNumber number_;
  UserNumber end_;
  std::vector<std::uint8_t> block_;
  std::size_t held_ = 0;  // whole records in block_
  std::size_t at_ = 0;    // the next of them
  bool failed_ = false;
};

}  // namespace board
