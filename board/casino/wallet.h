// The caller's credits against a game's pot: the credit check every spending
// command makes, the bet limit of the games, and the moves between the two.
#pragma once

#include <cstdint>
#include <string_view>

namespace board {
struct Context;
}  // namespace board

namespace board::casino {

// An amount the caller can pay: not negative and covered by the credits.
// A negative amount is refused silently; one the credits do not cover says so.
bool affordable(Context& ctx, std::int64_t amount);

// The leading decimal number of a typed answer or a menu parameter; 0 when
// there is none, held within 32 bits.
std::int32_t leadingnumber(std::string_view text);

// The largest bet a pot takes: a twentieth of it, but never below 500.
std::int64_t betlimit(std::int64_t pot);
// The credit check and the bet limit together, each refusal said.
bool betaccepted(Context& ctx, std::int64_t bet, int game);

std::int32_t& gamepot(Context& ctx, int game);
// amount from the pot to the caller (a negative amount goes the other way).
void paycaller(Context& ctx, int game, std::int64_t amount);
// amount from the caller into the pot.
void paypot(Context& ctx, int game, std::int64_t amount);
// Adds amount to a 32-bit counter, held within its range.
void addclamped(std::int32_t& counter, std::int64_t amount);

// At a game's end: the caller's record to USERLOG.DAT and this node's pot
// and jackpot changes merged into BBSINFO.TXT, so a lost call loses nothing.
void settle(Context& ctx);

}  // namespace board::casino
