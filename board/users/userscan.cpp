/*
 * Hands out fixed-size user records one at a time from a block buffer and reads the file only when
 * that buffer runs empty. The constructor seeks once to the first record; from then on next()
 * steps through the block and calls refill(), which relies on the file position staying where its
 * last read left it. A range of 300 records costs reads of 128, 128 and 44.
 */
#include "board/users/userscan.h"

#include <algorithm>

namespace board {
namespace {

constexpr std::size_t kBlockRecords = 128;

}  // namespace

UserScan::UserScan(std::FILE* file, UserNumber first, UserNumber end)
    : file_(file), number_(first), end_(end), block_(kBlockRecords * kUserRecordBytes) {
  const long offset = static_cast<long>(first.value()) * static_cast<long>(kUserRecordBytes);
  failed_ = file_ == nullptr || first < kNoUser || std::fseek(file_, offset, SEEK_SET) != 0;
}

bool UserScan::refill() {
  if (failed_ || number_ >= end_) return false;
  const std::size_t wanted =
      std::min(kBlockRecords, static_cast<std::size_t>(end_.value() - number_.value()));
  const std::size_t got = std::fread(block_.data(), 1, wanted * kUserRecordBytes, file_);
  held_ = got / kUserRecordBytes;  // a part record at the end of the file is none
  at_ = 0;
  // The whole records of a short read are still handed out; the flag only stops the next refill.
  if (held_ < wanted) failed_ = true;
  return held_ > 0;
}

std::optional<UserScan::Stored> UserScan::next() {
  if (number_ >= end_) return std::nullopt;
  if (at_ == held_ && !refill()) return std::nullopt;
  Stored stored{number_, std::span<const std::uint8_t>(block_).subspan(at_ * kUserRecordBytes,
                                                                       kUserRecordBytes)};
  ++number_;
  ++at_;
  return stored;
}

}  // namespace board
