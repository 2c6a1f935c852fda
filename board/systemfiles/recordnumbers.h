// Rooms, messages and users are all small integers in the records, and
// functions that take two of them side by side are easy to call the wrong way
// round. Each kind has its own type: the explicit constructor is the way in,
// value() the way out, and the codecs of the records are where both happen.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>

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

// A message of a room; 0 is none (an empty room, a message refused).
using MessageNumber = RecordNumber<struct MessageKind>;
inline constexpr MessageNumber kNoMessage{0};

// NOTE: the message list and the user record keep message numbers in 16
// bits, so the number after a room's last one wraps as it does there.
constexpr MessageNumber numberafter(MessageNumber number) {
  return MessageNumber{static_cast<std::int16_t>(number.value() + 1)};
}

// A user's account, the number of its record in the user file; 0 is nobody.
using UserNumber = RecordNumber<struct UserKind>;
inline constexpr UserNumber kNoUser{0};

}  // namespace board
