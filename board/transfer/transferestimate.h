// The download time estimate shared by the transfer commands.
#pragma once

#include <cstdint>

namespace board {

struct Context;

// Characters per second expected on a line of the modem's connect speed.
std::int64_t expectedcps(std::int64_t modembaud);

// Whole minutes a download of size bytes is expected to take, plus one.
std::int64_t downloadminutes(std::int64_t size, std::int64_t modembaud);

// A count of minutes for a 32-bit field of the call or the user record.
std::int32_t clampedminutes(std::int64_t minutes);

// What a download check prints: the minutes it would take against those
// left, the estimate and its cost in credits.
struct DownloadItems {
  int toolong = 0;
  int estimate = 0;
  int cost = 0;
};

// Sets the transfer's estimated minutes; false, with the reason shown, when
// the caller lacks the minutes or does not take the credits it costs.
bool downloadfits(Context& ctx, std::int64_t size, const DownloadItems& items);

// Takes the credits of the download just made (its estimated minutes times
// DownloadCreditsPerMin), never below 0.
void chargedownload(Context& ctx);

}  // namespace board
