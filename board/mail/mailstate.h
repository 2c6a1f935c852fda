// What the mail code keeps for the whole run: the caller's letter count where
// the last count stopped, the low-disk flag, and the seams to the parts of the
// board that read letter bombs and measure free space.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace board {
struct Context;
}

namespace board::mail {

struct MailState {
  int cachedcount = 0;      // the last count of the caller's letters; 0: none yet
  bool lowdisk = false;     // a send found the disk short: ask for more from now on
  bool tipscopied = false;  // the sysop's first letter was put in place in this run
  // Free bytes on the current drive; unset: the host's figure.
  std::function<std::int64_t()> freespace;
  // Reads letter k, a letter bomb, and deletes it; unset: shown and deleted.
  std::function<void(Context& ctx, int k)> bombreader;
};

}  // namespace board::mail
