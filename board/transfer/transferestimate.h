// The download time estimate shared by the transfer commands.
#pragma once

#include <cstdint>

namespace board {

struct Context;

// Characters per second expected on a line of the modem's connect speed.
std::int64_t expectedcps(std::int64_t modembaud);

// Whole minutes a download of size bytes is expected to take, plus one.
std::int64_t downloadminutes(std::int64_t size, std::int64_t modembaud);

// Takes the credits of the download just made (its estimated minutes times
// DownloadCreditsPerMin), never below 0.
void chargedownload(Context& ctx);

}  // namespace board
