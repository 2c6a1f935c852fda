// A check sent by the board on the caller's behalf: a letter with a check
// header in the receiver's mailbox, which the receiver cashes on reading it.
#pragma once

#include <cstdint>
#include <string_view>

namespace board {
struct Context;
}  // namespace board

namespace board::casino {

// Writes the letter to user receiver with the check for amount and text
// after the header; false when no letter could be written.
bool sendcheckletter(Context& ctx, int receiver, std::int32_t amount, std::string_view text);

}  // namespace board::casino
