// Who may manage a game: its owner, or any caller of sysop level.
#pragma once

#include <cstdint>
#include <string>

namespace board {
struct Context;
}  // namespace board

namespace board::casino {

bool maymanage(const Context& ctx, int game);
std::int32_t gameowner(const Context& ctx, int game);
std::int32_t gameprice(const Context& ctx, int game);
// The game's name from its text item.
std::string gamename(const Context& ctx, int game);

}  // namespace board::casino
