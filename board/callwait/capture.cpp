/*
 * Switches the capture to CAPTURE.TXT on or off; the usual key help waits in savedkeyhelp
 * meanwhile, and the same call that ends the capture puts it back.
 */
#include "board/callwait/capture.h"

#include <cstdio>

#include "board/callwait/statusbar.h"
#include "board/system/context.h"
#include "platform/dospath.h"

namespace board {

void togglecapture(Context& ctx) {
  if (ctx.term.capturing()) {
    ctx.term.stopcapture();
    ctx.call.keyhelp = ctx.call.savedkeyhelp;
    drawkeyhelp(ctx);
    return;
  }
  ctx.call.savedkeyhelp = ctx.call.keyhelp;
  // Append mode keeps earlier captures in the file, and the "e" flag closes the descriptor on
  // exec, so started programs do not inherit it.
  ctx.term.startcapture(
      platform::UniqueFile(std::fopen(platform::hostpath("CAPTURE.TXT").c_str(), "ae")));
  // Opening can fail, so the terminal is asked again instead of taking the start for granted.
  if (ctx.term.capturing()) {
    ctx.call.keyhelp =
        "  [F10] Capture on/off                               Capturing to CAPTURE.TXT  ";
    drawkeyhelp(ctx);
    return;
  }
  // The message is shown, but the key-help line stays what it was.
  const std::string kept = ctx.call.keyhelp;
  ctx.call.keyhelp =
      "  Unable to open capture file CAPTURE.TXT                                      ";
  drawkeyhelp(ctx);
  ctx.call.keyhelp = kept;
}

}  // namespace board
