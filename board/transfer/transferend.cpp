/*
 * Closes a transfer by resetting the upload name to the placeholder that runprotocol refuses, so a
 * later upload cannot land on the old path.
 */
#include "board/transfer/transferend.h"

#include <string>

#include "board/system/context.h"
#include "platform/asciitext.h"

namespace board {

void endtransfercommand(Context& ctx, bool success) {
  ctx.xfer.xferfilename = "nofilenameset";
  if (ctx.transfer.gotoprev) ctx.transfer.gotoprev();
  if (success && ctx.transfer.expand && ctx.transfer.fastlogoff &&
      platform::equalnocase(ctx.transfer.expand("%hangupnext%"), "ON"))
    ctx.transfer.fastlogoff();
}

}  // namespace board
