// appendfile: a line added to the end of a text file named by the menu line.
#include "board/messages/roomcommands.h"
#include "board/system/context.h"

namespace board {

void appendfilecommand(Context& ctx, const CommandCall& call) {
  if (call.first.empty()) return;
  line::TrackedStream file = ctx.files.trackedopen(call.first, "ab");
  if (!file) return;
  const std::string text = std::string(call.second) + "\r\n";
  std::fwrite(text.data(), 1, text.size(), file);
}

}  // namespace board
