// Rooms, messages and users are all small integers in the records, and
// functions that take two of them side by side are easy to call the wrong way
// round. Each kind has its own type: the explicit constructor is the way in,
// value() the way out, and the codecs of the records are where both happen.
#pragma once

#include <compare>
#include <cstddef>

namespace board {

template <typename Kind>
class RecordNumber {
 public:
  constexpr RecordNumber() = default;
  constexpr explicit RecordNumber(int value) : value_(value) {}

  constexpr int value() const { return value_; }
  // The number as the index of a table kept per number.
  constexpr std::size_t slot() const { return static_cast<std::size_t>(value_); }

  constexpr auto operator<=>(const RecordNumber&) const = default;

  constexpr RecordNumber& operator++() {
    ++value_;
    return *this;
  }
  constexpr RecordNumber& operator--() {
    --value_;
    return *this;
  }

 private:
  int value_ = 0;
};

// A room of the message base; 0 is no room (an entry taken off the list).
using RoomNumber = RecordNumber<struct RoomKind>;
inline constexpr RoomNumber kNoRoom{0};

// A user's account, the number of its record in the user file; 0 is nobody.
using UserNumber = RecordNumber<struct UserKind>;
inline constexpr UserNumber kNoUser{0};

}  // namespace board
