// Giving a user minutes for today, or taking them away.
#pragma once

#include <cstdint>

#include "board/menu/menucommand.h"

namespace board {

struct Config;
struct UserRecord;

// The level's daily minutes less the minutes used today.
std::int32_t minutesleftoday(const Config& config, const UserRecord& user);

void sysopaddtimecommand(Context& ctx, const menu::CommandCall& call);

}  // namespace board
